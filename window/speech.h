#pragma once
// The window's voice: a recording played through the game's sounds, or a word said by the
// computer's Russian voice (Qt's text-to-speech over Speech Dispatcher). The speech engine lives in
// a thread of its own, so that a speech service that is slow to answer, or never answers, holds up
// nothing on the screen.
#include "sounds.h"
#include "voice.h"

#include <QObject>
#include <QString>

#include <functional>
#include <mutex>

class QThread;
class QTimer;

namespace vext {

class SpeechEngine;

// The computer's voice, in its thread. known() is emitted once the engine has answered (or given up):
// name() is the voice then, empty for none.
class SystemVoice : public QObject {
    Q_OBJECT
  public:
    explicit SystemVoice(QObject* parent = nullptr);
    ~SystemVoice() override;
    // Starts the engine; name() stays empty until it has answered.
    void start();
    QString name() const;
    bool isKnown() const;
    void say(const QString& text, int ticket);
    void stop();

  signals:
    void known();
    void finished(int ticket);

  private:
    void answered(const QString& name);
    QThread* thread_ = nullptr;
    SpeechEngine* engine_ = nullptr; // lives in thread_
    mutable std::mutex mutex_;
    QString name_;
    bool known_ = false;
};

// The Speech the game is given: recordings through sounds, words through voice.
class WindowSpeech final : public QObject, public Speech {
    Q_OBJECT
  public:
    WindowSpeech(Sounds& sounds, SystemVoice& voice, QObject* parent = nullptr);
    // Where each finished word is handed (the game's voiceFinished).
    void onFinished(std::function<void(int ticket)> finished) { finished_ = std::move(finished); }

    std::string systemVoice() override;
    void say(const std::string& text, int ticket) override;
    void play(const std::string& path, int ms, int ticket) override;
    void stop() override;

  private:
    void done(int ticket);
    Sounds& sounds_;
    SystemVoice& voice_;
    QTimer* recordingEnd_;
    QString recording_; // the recording playing now, empty for none
    int recordingTicket_ = 0;
    std::function<void(int)> finished_;
};

} // namespace vext

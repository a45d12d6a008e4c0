#pragma once
// Short WAV sounds played without waiting, each file loaded once and kept. The player lives in a
// module of its own (Qt Multimedia and the sound server's libraries), loaded by start() after the
// first frame, in a worker thread; until then the files to preload are noted. A sound played before
// the module is in waits for it.
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

namespace vext {

class SoundPlayer;

// An entry of the sound module, which lies in programDir; loaded once, in any thread, and kept. Null
// where the module or the entry is missing.
void* soundModuleEntry(const QString& programDir, const char* name);

class Sounds : public QObject {
    Q_OBJECT
  public:
    explicit Sounds(QObject* parent = nullptr);
    ~Sounds() override;

    // file is relative to the current folder; a missing file stays silent.
    void preload(const QString& file);
    void play(const QString& file);
    void stop(const QString& file);
    // Starts loading the sound module; the noted files are preloaded once it is in.
    void start();
    // Whether the sound module has been loaded and its player made (false when it is missing).
    bool ready() const { return player_ != nullptr; }

  private:
    void finish(); // on the window's thread: the player made, the noted files preloaded
    std::unique_ptr<SoundPlayer> player_;
    std::thread loading_; // maps the module and resolves its entry
    std::atomic<void*> entry_{nullptr};
    bool started_ = false;
    bool finished_ = false;
    QStringList pending_;
};

} // namespace vext

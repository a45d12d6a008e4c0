#include "speech.h"

#include "sound_player.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <memory>

namespace vext {

// The voice and everything that may wait on the speech service, run in SystemVoice's thread. The
// voice is the sound module's: Qt TextToSpeech is not loaded before the first frame.
class SpeechEngine : public QObject {
    Q_OBJECT
  public:
    explicit SpeechEngine(QString programDir) : programDir_(std::move(programDir)) {}
    // The name of the voice and its engine, or empty.
    QString open() {
        const auto make =
            reinterpret_cast<MakeComputerVoice>(soundModuleEntry(programDir_, kMakeComputerVoice));
        if (!make) return {}; // no module: no voice, as with no speech service
        voice_.reset(make([this](int ticket) { emit finished(ticket); }));
        return voice_->open();
    }
    void say(const QString& text, int ticket) {
        if (!voice_) return emit finished(ticket);
        voice_->say(text, ticket);
    }
    void stop() {
        if (voice_) voice_->stop();
    }

  signals:
    void finished(int ticket);

  private:
    QString programDir_;
    std::unique_ptr<ComputerVoice> voice_;
};

SystemVoice::SystemVoice(QObject* parent) : QObject(parent) {}

SystemVoice::~SystemVoice() {
    if (!thread_) return;
    thread_->quit();
    // A speech service that hangs keeps the thread: the program leaves without it rather than wait.
    if (!thread_->wait(2000)) return;
    delete thread_; // the engine went with the thread's end
}

void SystemVoice::start() {
    if (thread_) return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("speech"));
    engine_ = new SpeechEngine(QCoreApplication::applicationDirPath());
    engine_->moveToThread(thread_);
    connect(thread_, &QThread::finished, engine_, &QObject::deleteLater);
    connect(engine_, &SpeechEngine::finished, this, &SystemVoice::finished, Qt::QueuedConnection);
    thread_->start();
    QMetaObject::invokeMethod(engine_, [this, e = engine_] {
        const QString name = e->open();
        QMetaObject::invokeMethod(
            this, [this, name] { answered(name); }, Qt::QueuedConnection);
    });
}

void SystemVoice::answered(const QString& name) {
    {
        const std::lock_guard lock(mutex_);
        name_ = name;
        known_ = true;
    }
    emit known();
}

QString SystemVoice::name() const {
    const std::lock_guard lock(mutex_);
    return name_;
}

bool SystemVoice::isKnown() const {
    const std::lock_guard lock(mutex_);
    return known_;
}

void SystemVoice::say(const QString& text, int ticket) {
    if (!engine_) return;
    QMetaObject::invokeMethod(engine_, [e = engine_, text, ticket] { e->say(text, ticket); });
}

void SystemVoice::stop() {
    if (!engine_) return;
    QMetaObject::invokeMethod(engine_, [e = engine_] { e->stop(); });
}

WindowSpeech::WindowSpeech(Sounds& sounds, SystemVoice& voice, QObject* parent)
    : QObject(parent), sounds_(sounds), voice_(voice), recordingEnd_(new QTimer(this)) {
    recordingEnd_->setSingleShot(true);
    connect(recordingEnd_, &QTimer::timeout, this, [this] {
        recording_.clear();
        done(recordingTicket_);
    });
    connect(&voice_, &SystemVoice::finished, this, &WindowSpeech::done);
}

std::string WindowSpeech::systemVoice() {
    return voice_.name().toStdString();
}

void WindowSpeech::say(const std::string& text, int ticket) {
    voice_.say(QString::fromStdString(text), ticket);
}

// The recording's end is known from its length: the sound path need not say when it is done.
void WindowSpeech::play(const std::string& path, int ms, int ticket) {
    recording_ = QString::fromStdString(path);
    recordingTicket_ = ticket;
    sounds_.play(recording_);
    recordingEnd_->start(ms);
}

void WindowSpeech::stop() {
    recordingEnd_->stop();
    if (!recording_.isEmpty()) sounds_.stop(recording_);
    recording_.clear();
    voice_.stop();
}

void WindowSpeech::done(int ticket) {
    if (finished_) finished_(ticket);
}

} // namespace vext

#include "speech.moc"

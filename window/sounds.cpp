#include "sounds.h"

#include "sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMetaObject>

namespace vext {

namespace {

// Without an audio device or sound server the sounds stay silent; the multimedia library would say
// so on the console, which is no news to a player. Only those messages are kept quiet.
QtMessageHandler previousHandler = nullptr;

void quietAboutMissingAudio(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("No audio device detected")) ||
        message.startsWith(QLatin1String("PulseAudioService: ")))
        return;
    if (previousHandler) previousHandler(type, context, message);
}

void installQuietHandler() {
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(quietAboutMissingAudio);
        return true;
    }();
    (void)installed;
}

} // namespace

// The module lies next to the program (the build folder, or the installed program's folder).
void* soundModuleEntry(const QString& programDir, const char* name) {
    QLibrary module(programDir + QStringLiteral("/libvext_sound.so"));
    return reinterpret_cast<void*>(module.resolve(name)); // kept loaded for good
}

Sounds::Sounds(QObject* parent) : QObject(parent) {
    installQuietHandler();
}

Sounds::~Sounds() {
    if (loading_.joinable()) loading_.join();
}

void Sounds::start() {
    if (started_) return;
    started_ = true;
    loading_ = std::thread([this, dir = QCoreApplication::applicationDirPath()] {
        entry_ = soundModuleEntry(dir, kMakeSoundPlayer);
        QMetaObject::invokeMethod(
            this, [this] { finish(); }, Qt::QueuedConnection);
    });
}

void Sounds::finish() {
    if (finished_) return;
    finished_ = true;
    loading_.join();
    if (auto make = reinterpret_cast<MakeSoundPlayer>(entry_.load())) player_.reset(make());
    for (const QString& file : std::as_const(pending_)) preload(file);
    pending_.clear();
}

void Sounds::preload(const QString& file) {
    if (!finished_) {
        pending_ << file;
        return;
    }
    if (player_) player_->preload(QDir::current().absoluteFilePath(file));
}

void Sounds::play(const QString& file) {
    if (!finished_) {
        start();
        finish();
    }
    const QString path = QDir::current().absoluteFilePath(file);
    if (player_) player_->play(path);
    if (static const QString log = qEnvironmentVariable("VEXT_SOUND_LOG"); !log.isEmpty()) {
        QFile out(log);
        if (out.open(QIODevice::Append)) out.write(path.toUtf8() + '\n');
    }
}

void Sounds::stop(const QString& file) {
    if (player_) player_->stop(QDir::current().absoluteFilePath(file));
}

} // namespace vext

#include "sound.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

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

SoundBank::SoundBank(QObject* parent) : QObject(parent) {
    installQuietHandler();
}

QSoundEffect* SoundBank::effect(const QString& file) {
    if (const auto found = effects_.constFind(file); found != effects_.constEnd()) return *found;
    const QString path = QDir::current().absoluteFilePath(file);
    if (!QFileInfo(path).isFile()) return nullptr; // tried again next time: the file may yet appear
    auto* sound = new QSoundEffect(this);
    sound->setSource(QUrl::fromLocalFile(path));
    effects_.insert(file, sound);
    return sound;
}

void SoundBank::preload(const QString& file) {
    effect(file);
}

void SoundBank::play(const QString& file) {
    if (QSoundEffect* sound = effect(file)) sound->play();
}

} // namespace vext

// The sound module: short WAV sounds through Qt Multimedia, each file loaded once and kept.
#include "sound_player.h"

#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

class EffectPlayer final : public vext::SoundPlayer {
  public:
    ~EffectPlayer() override { qDeleteAll(effects_); }
    void preload(const QString& path) override { effect(path); }
    void play(const QString& path) override {
        if (QSoundEffect* sound = effect(path)) sound->play();
    }
    void stop(const QString& path) override {
        if (const auto found = effects_.constFind(path); found != effects_.constEnd()) (*found)->stop();
    }

  private:
    QSoundEffect* effect(const QString& path) {
        if (const auto found = effects_.constFind(path); found != effects_.constEnd()) return *found;
        if (!QFileInfo(path).isFile()) return nullptr; // tried again next time: the file may yet appear
        auto* sound = new QSoundEffect;
        sound->setSource(QUrl::fromLocalFile(path));
        effects_.insert(path, sound);
        return sound;
    }
    QHash<QString, QSoundEffect*> effects_;
};

} // namespace

extern "C" Q_DECL_EXPORT vext::SoundPlayer* vext_make_sound_player() {
    return new EffectPlayer;
}

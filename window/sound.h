#pragma once
// Short WAV sounds played without waiting, each file loaded once and kept.
#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace vext {

class SoundBank : public QObject {
    Q_OBJECT
  public:
    explicit SoundBank(QObject* parent = nullptr);

    // file is relative to the current folder; a missing file stays silent.
    void preload(const QString& file);
    void play(const QString& file);

  private:
    QSoundEffect* effect(const QString& file);
    QHash<QString, QSoundEffect*> effects_;
};

} // namespace vext

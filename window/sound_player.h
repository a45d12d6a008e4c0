#pragma once
// What the sound module (libvext_sound, Qt Multimedia) gives the window. The module is loaded
// after the first frame, so that the start screen does not wait for the multimedia libraries.
#include <QString>

namespace vext {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // path is absolute; a missing file stays silent and is looked for again next time.
    virtual void preload(const QString& path) = 0;
    virtual void play(const QString& path) = 0;
    // Stops the file's sound if it is playing; the others play on.
    virtual void stop(const QString& path) = 0;
};

// The module's one entry: a new player, owned by the caller.
using MakeSoundPlayer = SoundPlayer* (*)();
inline constexpr char kMakeSoundPlayer[] = "vext_make_sound_player";

} // namespace vext

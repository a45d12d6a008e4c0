/*
 * Passes each call to the replacement source when one is set, otherwise to the input made from the
 * sound module. Only start asks for the module, so without a replacement an earlier take gives no
 * samples.
 */
#include "microphone.h"

#include "sound_player.h"
#include "sounds.h"

#include <QCoreApplication>

namespace vext {

Microphone::Microphone() = default;
Microphone::~Microphone() = default;

int Microphone::start(int samplesPerSecond) {
    if (replacement_) return replacement_->start(samplesPerSecond);
    if (!looked_) {
        // Set before the lookup, so a failed one is not repeated.
        looked_ = true;
        if (auto make = reinterpret_cast<MakeSoundInput>(
                soundModuleEntry(QCoreApplication::applicationDirPath(), kMakeSoundInput)))
            input_.reset(make());
    }
    return input_ ? input_->start(samplesPerSecond) : 0; // no module: no microphone either
}

std::vector<std::int16_t> Microphone::take() {
    if (replacement_) return replacement_->take();
    return input_ ? input_->take() : std::vector<std::int16_t>{};
}

void Microphone::stop() {
    if (replacement_) return replacement_->stop();
    if (input_) input_->stop();
}

} // namespace vext

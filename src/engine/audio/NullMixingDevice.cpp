#include "engine/audio/NullMixingDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullMixingDevice::advance(double seconds) {
    if (!(seconds > 0)) return;
    // A frame held up for long (a debugger, a stalled disk) mixes no more than a card's
    // buffer would hold: the rest would be lost on a card too.
    owed_ += std::min(seconds, 0.25) * audioRate;
    const int frames = static_cast<int>(owed_);
    owed_ -= frames;
    if (frames <= 0) return;
    loudest_ = std::max(loudest_, mixer_.mixChannels(frames));
    framesMixed_ += frames;
}

}  // namespace engine

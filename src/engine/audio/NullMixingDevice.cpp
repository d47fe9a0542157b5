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
    if (buffer_.size() < static_cast<std::size_t>(2 * frames)) buffer_.resize(2 * frames);
    mixer_.mix(buffer_.data(), frames);
    framesMixed_ += frames;
    // The loudest sample of the block (checked by tests: nothing clips).
    float peak = loudest_;
    for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::fabs(buffer_[i]));
    loudest_ = peak;
}

}  // namespace engine

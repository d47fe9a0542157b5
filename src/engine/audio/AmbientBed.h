// The ambient bed: a few seamless loops, all playing at once, each at a left and a right gain
// that the game sets as the avatar walks past water, fire or lava. Gains glide to a new value
// over a block, so nothing clicks. The loops and gains are set on the main thread and mixed
// on the audio thread, so both sides meet only in atomics.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AmbientBed {
public:
    static constexpr int maxLayers = 8;

    // Main thread. The layer's index, or -1 when every layer is taken.
    int addLayer(SoundSamples loop);
    void setGains(int layer, float left, float right);
    // 0 fades the whole bed out (muted), 1 back in.
    void setMaster(float gain) { master_.store(gain, std::memory_order_relaxed); }

    // Audio thread: adds `frames` stereo frames of the bed into `out` (interleaved left, right).
    void mixInto(float* out, int frames);

private:
    struct Layer {
        std::atomic<const std::vector<float>*> loop{nullptr};
        std::atomic<float> targetLeft{0}, targetRight{0};
        // Audio thread only.
        std::size_t position = 0;
        float left = 0, right = 0;
    };
    std::array<Layer, maxLayers> layers_;
    std::atomic<float> master_{1};
    // Keeps the loops alive as long as the bed (main thread).
    std::vector<SoundSamples> owned_;
};

}  // namespace engine

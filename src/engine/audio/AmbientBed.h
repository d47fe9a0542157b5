// The ambient bed: a few seamless loops, all playing at once, each at a left and a right gain
// that the game sets as the avatar walks past water, fire or lava. Gains glide to a new value
// over a block, so nothing clicks. The loops and gains are set on the main thread and mixed
// on the audio thread, so both sides meet only in atomics.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AmbientBed {
public:
    static constexpr int maxLayers = 8;

    // Main thread. The layer's index, or -1 when every layer is taken.
    int addLayer(const SoundSamples& loop);
    void setGains(int layer, float left, float right);
    // 0 fades the whole bed out (muted), 1 back in.
    void setMaster(float gain) { master_.store(gain, std::memory_order_relaxed); }

    // Audio thread: adds `frames` frames of the bed into `into`.
    void mixInto(struct MixBuffers& into);

private:
    // A bed is quiet and soft: kept as 16-bit samples it is half the memory every frame
    // streams through, and no less than a sound card plays.
    using Loop = std::vector<std::int16_t>;
    struct Layer {
        std::atomic<const Loop*> loop{nullptr};
        float peak = 0;  // set before the loop is published
        std::atomic<float> targetLeft{0}, targetRight{0};
        // Audio thread only.
        std::size_t position = 0;
        float left = 0, right = 0;
    };
    std::array<Layer, maxLayers> layers_;
    std::atomic<float> master_{1};
    // Keeps the loops alive as long as the bed (main thread).
    std::vector<std::unique_ptr<Loop>> owned_;
};

// What a mixer adds its sources into: a sound heard as loud on both sides (most are: every
// bed but the shared screen's, every effect but birds) goes once into `centre`; only the
// others need the two sides, which are cleared the first time one does.
struct MixBuffers {
    float* centre;
    float* left;
    float* right;
    int frames;
    bool sides = false;  // left and right hold anything
    // No sample of the sum is louder than this: each source's loudest sample times its
    // largest gain, added up. Far from full scale, the mix needs no limiter and no look.
    float bound = 0;

    // Adds `source` (whose loudest sample is `peak`) at gains gliding from (fromL, fromR) to
    // (toL, toR) over the run.
    void add(int at, const float* source, int run, float peak, float fromL, float fromR, float toL, float toR);
    // The same from 16-bit samples (full scale 32767; `peak` as a fraction of it).
    void add(int at, const std::int16_t* source, int run, float peak, float fromL, float fromR, float toL, float toR);
};

// Adds `source` times a gain that goes from `from` (before the first frame) to `to` (at the
// last) in equal steps: the loop every mixer of ours runs most, written so the compiler can
// do it several frames at a time.
void addGliding(float* into, const float* source, int frames, float from, float to);
void addGliding(float* into, const std::int16_t* source, int frames, float from, float to);
// Scales `frames` samples by a gain gliding alike.
void scaleGliding(float* samples, int frames, float from, float to);

}  // namespace engine

// The mixer of the null device (and of the benchmarks): what a sound card's mixer does with
// the game's sound, in plain code. Effects play on `voiceCount` voices, each at its own volume
// and pan; the ambient bed (AmbientBed) plays under them; the sum goes through a soft limiter
// so that a crowd of effects bends rather than clips. It mixes into plain runs of samples (a
// centre heard on both sides, and the two sides only when something is panned), which is what
// lets the compiler mix several samples at a time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AmbientBed.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class SoundMixer {
public:
    static constexpr int voiceCount = 16;

    void setSound(int id, SoundSamples samples, bool loop);
    void play(int id, float volume, float pan);
    void setBed(int id, float left, float right);
    void setMuted(bool muted);

    // Mixes `frames` frames into left() and right() (within -1 to 1); returns the largest
    // absolute sample of them, or, for a mix far from full scale, a bound on it.
    float mixChannels(int frames);
    const float* left() const { return sides_ ? left_.data() : centre_.data(); }
    const float* right() const { return sides_ ? right_.data() : centre_.data(); }
    // The same, written interleaved (left, right) into `out`.
    void mix(float* out, int frames);

    int busyVoices() const;

private:
    struct Voice {
        SoundSamples samples;  // null: free
        float peak = 0;        // its loudest sample
        std::size_t position = 0;
        float left = 0, right = 0;
        std::uint64_t started = 0;
    };
    struct Entry {
        SoundSamples samples;
        float peak = 0;
        int bedLayer = -1;
    };
    std::vector<Entry> sounds_;
    std::array<Voice, voiceCount> voices_;
    std::uint64_t plays_ = 0;
    AmbientBed bed_;
    float master_ = 1, masterTarget_ = 1;
    std::vector<float> centre_, left_, right_;
    bool sides_ = false;
};

// The left and right gains of a pan from -1 (left) to 1 (right), equal in power: a centred
// sound is as loud as one at either side.
void panGains(float pan, float& left, float& right);

}  // namespace engine

// The game's sound workshop: every sound it plays is made here from oscillators, noise,
// envelopes and filters, as src/art draws every picture. A sound is mono float samples at
// `sampleRate`, values within -1 to 1. Everything is deterministic: a noise source is seeded,
// so every run makes the same sounds.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int sampleRate = 44100;
inline constexpr float pi = 3.14159265358979f;

using Samples = std::vector<float>;

// Samples for a duration, rounded to a whole sample.
int samplesFor(float seconds);

// White noise in -1 to 1 from a small xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
    }
    // 0 to 1.
    float unit() { return next() * 0.5f + 0.5f; }

private:
    std::uint32_t state_;
};

// A sine whose frequency may change from sample to sample.
class Sine {
public:
    float next(float hz) {
        const float v = sinApprox(phase_);
        phase_ += hz / static_cast<float>(sampleRate);
        phase_ -= static_cast<float>(static_cast<int>(phase_));
        return v;
    }
    // sin(2 pi x) for x in [0, 1): a parabola pair refined once, well under 0.1 % off.
    static float sinApprox(float x);

private:
    float phase_ = 0;
};

// A triangle wave: softer than a square, brighter than a sine.
class Triangle {
public:
    float next(float hz) {
        const float v = phase_ < 0.5f ? 4 * phase_ - 1 : 3 - 4 * phase_;
        phase_ += hz / static_cast<float>(sampleRate);
        phase_ -= static_cast<float>(static_cast<int>(phase_));
        return v;
    }

private:
    float phase_ = 0;
};

// One-pole low-pass: the gentlest way to take the edge off noise.
class LowPass {
public:
    explicit LowPass(float hz) { setCutoff(hz); }
    void setCutoff(float hz);
    float next(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1, y_ = 0;
};

// One-pole high-pass (what the low-pass takes away).
class HighPass {
public:
    explicit HighPass(float hz) : low_(hz) {}
    void setCutoff(float hz) { low_.setCutoff(hz); }
    float next(float x) { return x - low_.next(x); }

private:
    LowPass low_;
};

// A resonant band-pass (two-pole, constant peak gain): gives noise a pitch, a creak its body.
class BandPass {
public:
    BandPass(float hz, float q) { set(hz, q); }
    void set(float hz, float q);
    float next(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelopes as functions of the time since the sound began, in seconds.
// Rises linearly over `attack`, then falls exponentially, to 1/e after `decay` more seconds.
float pluck(float t, float attack, float decay);
// Rises over `attack`, holds, falls linearly over `release` to end at `length`.
float swell(float t, float attack, float length, float release);
// Linear from a to b as t goes from 0 to `length` (clamped).
float ramp(float t, float length, float a, float b);

// Adds `source` into `into` starting at sample `at`, times `gain`; grows `into` as needed.
void addAt(Samples& into, const Samples& source, int at, float gain = 1);
// Scales the sound so its largest sample is `peak` (a silent sound stays silent).
void normalise(Samples& s, float peak);
// Short fades at both ends so a sound never starts or stops with a click.
void softEdges(Samples& s, float seconds = 0.004f);
// Makes the sound loop without a seam: its last `overlap` seconds are faded into its start,
// and the sound is shortened by that much.
void makeLoop(Samples& s, float overlap);
// The largest absolute sample.
float peakOf(const Samples& s);

}  // namespace sound

/*
 * Supplies the maths for building a sound: oscillator, filter and envelope functions work a sample
 * at a time, and the rest edit whole buffers in place. Mixing and loop folding can raise the peak,
 * so levels set by normalise hold only if it runs after them. Edge fades on a finished loop would
 * put a dip at its seam.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

int samplesFor(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * sampleRate))); }

float Sine::sinApprox(float x) {
    // x in [0, 1) to [-pi, pi), then the classic parabola with one refining step.
    const float a = (x < 0.5f ? x : x - 1.0f) * 2 * pi;
    const float b = 4 / pi, c = -4 / (pi * pi);
    const float y = b * a + c * a * std::fabs(a);
    // For x = 0.125 the parabola gives 0.75 and this step about 0.708, against a true 0.7071.
    return 0.225f * (y * std::fabs(y) - y) + y;
}

void LowPass::setCutoff(float hz) {
    const float x = 2 * pi * std::clamp(hz, 1.0f, sampleRate * 0.45f) / sampleRate;
    // Stays below 1, so the filter approaches its input without overshooting.
    a_ = x / (1 + x);
}

void BandPass::set(float hz, float q) {
    const float w = 2 * pi * std::clamp(hz, 10.0f, sampleRate * 0.45f) / sampleRate;
    const float alpha = std::sin(w) / (2 * std::max(q, 0.1f));
    const float a0 = 1 + alpha;
    // Dividing by a0 here spares next() the division; filter history is untouched, so the pitch
    // can sweep mid-sound.
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
}

float pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    // A zero attack never gets here, so nothing divides by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float swell(float t, float attack, float length, float release) {
    if (t < 0 || t >= length) return 0;
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1;
}

float ramp(float t, float length, float a, float b) {
    const float u = std::clamp(t / length, 0.0f, 1.0f);
    return a + (b - a) * u;
}

void addAt(Samples& into, const Samples& source, int at, float gain) {
    if (at < 0) return;
    if (into.size() < source.size() + static_cast<std::size_t>(at)) into.resize(source.size() + at, 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) into[at + i] += source[i] * gain;
}

float peakOf(const Samples& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void normalise(Samples& s, float peak) {
    const float now = peakOf(s);
    if (now <= 0) return;
    const float k = peak / now;
    for (float& v : s) v *= k;
}

void softEdges(Samples& s, float seconds) {
    // Capped at half the sound so the two fades never overlap.
    const int n = std::min(samplesFor(seconds), static_cast<int>(s.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

void makeLoop(Samples& s, float overlap) {
    const int n = std::min(samplesFor(overlap), static_cast<int>(s.size()) / 2);
    if (n <= 0) return;
    // At least n, so the tail is read before anything overwrites it. Sample 0 becomes nearly
    // s[keep], which naturally follows the last kept sample.
    const std::size_t keep = s.size() - n;
    // Equal-power crossfade: the tail fades out over the head as the head fades in.
    for (int i = 0; i < n; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        const float in = std::sin(u * pi / 2), out = std::cos(u * pi / 2);
        s[i] = s[i] * in + s[keep + i] * out;
    }
    s.resize(keep);
}

}  // namespace sound

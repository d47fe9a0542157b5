#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void panGains(float pan, float& left, float& right) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // The centre exactly: both sides alike, so the mixers mix it once.
    if (p == 0) {
        left = right = 1;
        return;
    }
    const float angle = (p + 1) * 0.25f * 3.14159265f;
    // Scaled so the centre is unity on both sides, as a sound played without a pan.
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
    left = std::min(left, 1.0f);
    right = std::min(right, 1.0f);
}

void SoundMixer::setSound(int id, SoundSamples samples, bool loop) {
    if (id < 0) return;
    if (static_cast<std::size_t>(id) >= sounds_.size()) sounds_.resize(id + 1);
    Entry& e = sounds_[id];
    e.samples = std::move(samples);
    e.peak = 0;
    if (e.samples)
        for (float v : *e.samples) e.peak = std::max(e.peak, std::fabs(v));
    if (loop && e.bedLayer < 0) e.bedLayer = bed_.addLayer(e.samples);
}

void SoundMixer::play(int id, float volume, float pan) {
    if (id < 0 || static_cast<std::size_t>(id) >= sounds_.size()) return;
    const Entry& e = sounds_[id];
    if (!e.samples || e.samples->empty() || e.bedLayer >= 0) return;
    Voice* chosen = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.samples) {
            chosen = &v;
            break;
        }
        if (v.started < chosen->started) chosen = &v;
    }
    float l, r;
    panGains(pan, l, r);
    chosen->samples = e.samples;
    chosen->peak = e.peak;
    chosen->position = 0;
    chosen->left = l * volume;
    chosen->right = r * volume;
    chosen->started = ++plays_;
}

void SoundMixer::setBed(int id, float left, float right) {
    if (id < 0 || static_cast<std::size_t>(id) >= sounds_.size()) return;
    bed_.setGains(sounds_[id].bedLayer, left, right);
}

void SoundMixer::setMuted(bool muted) { masterTarget_ = muted ? 0.0f : 1.0f; }

int SoundMixer::busyVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.samples ? 1 : 0;
    return n;
}

namespace {

// The soft knee above 0.6: the sum stays under full scale, as rounded as a tape, never the
// hard edge of a clip.
float limit(float x) {
    const float a = std::fabs(x);
    if (a <= 0.6f) return x;
    const float over = a - 0.6f;
    return std::copysign(0.6f + 0.4f * over / (over + 0.4f), x);
}

float peakOf(const float* __restrict x, int n) {
    float m = 0;
    for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(x[i]));
    return m;
}

}  // namespace

float SoundMixer::mixChannels(int frames) {
    if (frames <= 0) return 0;
    if (centre_.size() < static_cast<std::size_t>(frames)) {
        centre_.resize(frames);
        left_.resize(frames);
        right_.resize(frames);
    }
    float* c = centre_.data();
    std::fill(c, c + frames, 0.0f);
    MixBuffers into{c, left_.data(), right_.data(), frames};
    bed_.mixInto(into);
    for (Voice& v : voices_) {
        if (!v.samples) continue;
        const std::vector<float>& s = *v.samples;
        const int run =
            static_cast<int>(std::min<std::size_t>(s.size() - v.position, static_cast<std::size_t>(frames)));
        into.add(0, s.data() + v.position, run, v.peak, v.left, v.right, v.left, v.right);
        v.position += static_cast<std::size_t>(run);
        if (v.position >= s.size()) v.samples.reset();
    }
    // What is heard on both sides joins each side, when there are sides at all.
    sides_ = into.sides;
    std::array<float*, 2> channels{c, nullptr};
    if (sides_) {
        for (float* side : {left_.data(), right_.data()})
            for (int i = 0; i < frames; ++i) side[i] += c[i];
        channels = {left_.data(), right_.data()};
    }
    // The master glides to its target over the block (a mute fades rather than cuts); it is
    // never above 1, so the bound holds.
    if (master_ != 1 || masterTarget_ != 1) {
        for (float* ch : channels)
            if (ch) scaleGliding(ch, frames, master_, masterTarget_);
        master_ = masterTarget_;
    }
    // Far from full scale there is nothing to bend, nor any need to look.
    if (into.bound <= 0.6f) return into.bound;
    float peak = 0;
    for (float* ch : channels)
        if (ch) peak = std::max(peak, peakOf(ch, frames));
    if (peak > 0.6f) {
        peak = 0;
        for (float* ch : channels) {
            if (!ch) continue;
            for (int i = 0; i < frames; ++i) ch[i] = limit(ch[i]);
            peak = std::max(peak, peakOf(ch, frames));
        }
    }
    return peak;
}

void SoundMixer::mix(float* out, int frames) {
    mixChannels(frames);
    const float *l = left(), *r = right();
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = l[i];
        out[2 * i + 1] = r[i];
    }
}

}  // namespace engine

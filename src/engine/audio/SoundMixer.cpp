#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void panGains(float pan, float& left, float& right) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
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
    e.samples = samples;
    if (loop && e.bedLayer < 0) e.bedLayer = bed_.addLayer(samples);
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

void SoundMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    bed_.mixInto(out, frames);
    for (Voice& v : voices_) {
        if (!v.samples) continue;
        const std::vector<float>& s = *v.samples;
        const int run =
            static_cast<int>(std::min<std::size_t>(s.size() - v.position, static_cast<std::size_t>(frames)));
        const float* src = s.data() + v.position;
        const float l = v.left, r = v.right;
        for (int i = 0; i < run; ++i) {
            out[2 * i] += src[i] * l;
            out[2 * i + 1] += src[i] * r;
        }
        v.position += static_cast<std::size_t>(run);
        if (v.position >= s.size()) v.samples.reset();
    }
    // The master glides to its target over the block; then a soft knee above 0.6 keeps the
    // sum under full scale, as rounded as a tape, never the hard edge of a clip.
    const float from = master_, step = (masterTarget_ - master_) / static_cast<float>(frames);
    master_ = masterTarget_;
    float g = from;
    for (int i = 0; i < frames; ++i) {
        g += step;
        for (int c = 0; c < 2; ++c) {
            float x = out[2 * i + c] * g;
            const float a = std::fabs(x);
            if (a > 0.6f) {
                const float over = a - 0.6f;
                x = std::copysign(0.6f + 0.4f * over / (over + 0.4f), x);
            }
            out[2 * i + c] = x;
        }
    }
}

}  // namespace engine

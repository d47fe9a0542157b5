/*
 * Mixes looping sounds into a block of output, with gains that glide so that volume changes make
 * no steps. The main thread converts a loop to 16-bit samples, publishes it through an atomic
 * pointer and sets target gains. For each block the audio thread picks up the targets, glides to
 * them and keeps them as the start of the next glide. Each contribution goes to one shared centre
 * buffer or to the two sides, and raises a running bound on the loudness of the sum.
 */
#include "engine/audio/AmbientBed.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Frame i gets from + step * (i + 1): over 4 frames from 0 to 1 the gains are 0.25, 0.5, 0.75 and
// 1, so a following block that starts from 1 repeats no gain. The buffers must not overlap, as
// __restrict promises.
void addGliding(float* __restrict into, const float* __restrict source, int frames, float from, float to) {
    if (from == to) {
        for (int i = 0; i < frames; ++i) into[i] += source[i] * to;
        return;
    }
    const float step = (to - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) into[i] += source[i] * (from + step * static_cast<float>(i + 1));
}

void addGliding(float* __restrict into, const std::int16_t* __restrict source, int frames, float from, float to) {
    constexpr float unit = 1.0f / 32767.0f;
    // Folding the 16-bit scale into the gains saves a multiplication per sample: 32767 at gain 0.5
    // adds 0.5.
    from *= unit;
    to *= unit;
    if (from == to) {
        for (int i = 0; i < frames; ++i) into[i] += static_cast<float>(source[i]) * to;
        return;
    }
    const float step = (to - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i)
        into[i] += static_cast<float>(source[i]) * (from + step * static_cast<float>(i + 1));
}

void scaleGliding(float* __restrict x, int frames, float from, float to) {
    const float step = (to - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) x[i] *= from + step * static_cast<float>(i + 1);
}

namespace {

template <class Sample>
void addTo(MixBuffers& m, int at, const Sample* source, int run, float peak, float fromL, float fromR, float toL,
           float toR) {
    // A straight glide is never louder than its louder end. With peak 0.5, left going 0.2 to 0.8
    // and right staying at 0.4, the bound grows by 0.4.
    m.bound += peak * std::max(std::max(std::fabs(fromL), std::fabs(toL)), std::max(std::fabs(fromR), std::fabs(toR)));
    if (fromL == fromR && toL == toR) {
        addGliding(m.centre + at, source, run, fromL, toL);
        return;
    }
    // Cleared over the whole block, not just this run, since other sources may add elsewhere in
    // it. The centre is never cleared here, so it must arrive initialised.
    if (!m.sides) {
        std::fill(m.left, m.left + m.frames, 0.0f);
        std::fill(m.right, m.right + m.frames, 0.0f);
        m.sides = true;
    }
    addGliding(m.left + at, source, run, fromL, toL);
    addGliding(m.right + at, source, run, fromR, toR);
}

}  // namespace

void MixBuffers::add(int at, const float* source, int run, float peak, float fromL, float fromR, float toL, float toR) {
    addTo(*this, at, source, run, peak, fromL, fromR, toL, toR);
}

void MixBuffers::add(int at, const std::int16_t* source, int run, float peak, float fromL, float fromR, float toL,
                     float toR) {
    addTo(*this, at, source, run, peak, fromL, fromR, toL, toR);
}

int AmbientBed::addLayer(const SoundSamples& loop) {
    // An empty loop must not become a layer: mixInto takes positions modulo its length.
    if (!loop || loop->empty()) return -1;
    for (int i = 0; i < maxLayers; ++i) {
        if (layers_[i].loop.load(std::memory_order_relaxed)) continue;
        auto pcm = std::make_unique<Loop>(loop->size());
        float peak = 0;
        for (std::size_t k = 0; k < loop->size(); ++k) {
            // Clamping keeps the scaled value within 16 bits.
            const float v = std::clamp((*loop)[k], -1.0f, 1.0f);
            (*pcm)[k] = static_cast<std::int16_t>(std::lround(v * 32767));
            peak = std::max(peak, std::fabs(v));
        }
        layers_[i].peak = peak;
        // The release store pairs with the acquire load in mixInto, so the audio thread sees the
        // finished samples and peak. Moving the owner afterwards does not move the samples.
        layers_[i].loop.store(pcm.get(), std::memory_order_release);
        owned_.push_back(std::move(pcm));
        return i;
    }
    return -1;
}

void AmbientBed::setGains(int layer, float left, float right) {
    // Also ignores the -1 that addLayer returns when it fails.
    if (layer < 0 || layer >= maxLayers) return;
    layers_[layer].targetLeft.store(left, std::memory_order_relaxed);
    layers_[layer].targetRight.store(right, std::memory_order_relaxed);
}

void AmbientBed::mixInto(MixBuffers& into) {
    const int frames = into.frames;
    if (frames <= 0) return;
    const float master = master_.load(std::memory_order_relaxed);
    for (Layer& l : layers_) {
        const Loop* loop = l.loop.load(std::memory_order_acquire);
        if (!loop) continue;
        // The layer glides from its gains now to its targets (master included) over this block.
        const float toL = l.targetLeft.load(std::memory_order_relaxed) * master;
        const float toR = l.targetRight.load(std::memory_order_relaxed) * master;
        const float fromL = l.left, fromR = l.right;
        l.left = toL;
        l.right = toR;
        const std::size_t n = loop->size();
        if (fromL == 0 && fromR == 0 && toL == 0 && toR == 0) {
            // Silent layers keep their place, so a layer fading in starts mid-loop.
            l.position = (l.position + static_cast<std::size_t>(frames)) % n;
            continue;
        }
        std::size_t pos = l.position;
        int done = 0;
        while (done < frames) {
            // A run ends at the loop's end or the block's, whichever is first. With 1000 samples,
            // position 900 and a block of 256, it mixes 100 and then 156, leaving the position at
            // 156.
            const int run = static_cast<int>(std::min<std::size_t>(n - pos, static_cast<std::size_t>(frames - done)));
            // The glide over this run's share of the block.
            const float a = static_cast<float>(done) / static_cast<float>(frames);
            // This is the next run's `a`, so the glide carries on across the wrap without a jump.
            const float b = static_cast<float>(done + run) / static_cast<float>(frames);
            into.add(done, loop->data() + pos, run, l.peak, fromL + (toL - fromL) * a, fromR + (toR - fromR) * a,
                     fromL + (toL - fromL) * b, fromR + (toR - fromR) * b);
            done += run;
            pos += static_cast<std::size_t>(run);
            if (pos == n) pos = 0;
        }
        l.position = pos;
    }
}

}  // namespace engine

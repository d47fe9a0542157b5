#include "engine/audio/AmbientBed.h"

#include <algorithm>

namespace engine {

int AmbientBed::addLayer(SoundSamples loop) {
    if (!loop || loop->empty()) return -1;
    for (int i = 0; i < maxLayers; ++i) {
        if (layers_[i].loop.load(std::memory_order_relaxed)) continue;
        owned_.push_back(loop);
        layers_[i].loop.store(loop.get(), std::memory_order_release);
        return i;
    }
    return -1;
}

void AmbientBed::setGains(int layer, float left, float right) {
    if (layer < 0 || layer >= maxLayers) return;
    layers_[layer].targetLeft.store(left, std::memory_order_relaxed);
    layers_[layer].targetRight.store(right, std::memory_order_relaxed);
}

void AmbientBed::mixInto(float* out, int frames) {
    if (frames <= 0) return;
    const float inv = 1.0f / static_cast<float>(frames);
    const float masterTo = master_.load(std::memory_order_relaxed);
    for (Layer& l : layers_) {
        const std::vector<float>* loop = l.loop.load(std::memory_order_acquire);
        if (!loop) continue;
        // The layer glides from its gains now to its targets (master included) over this block.
        const float toL = l.targetLeft.load(std::memory_order_relaxed) * masterTo;
        const float toR = l.targetRight.load(std::memory_order_relaxed) * masterTo;
        const float fromL = l.left, fromR = l.right;
        l.left = toL;
        l.right = toR;
        const std::size_t n = loop->size();
        if (fromL == 0 && fromR == 0 && toL == 0 && toR == 0) {
            // Silent layers keep their place, so a layer fading in starts mid-loop.
            l.position = (l.position + static_cast<std::size_t>(frames)) % n;
            continue;
        }
        float gl = fromL, gr = fromR;
        const float dl = (toL - fromL) * inv, dr = (toR - fromR) * inv;
        const float* src = loop->data();
        std::size_t pos = l.position;
        int done = 0;
        while (done < frames) {
            const int run = static_cast<int>(std::min<std::size_t>(n - pos, static_cast<std::size_t>(frames - done)));
            float* o = out + 2 * done;
            const float* s = src + pos;
            for (int i = 0; i < run; ++i) {
                gl += dl;
                gr += dr;
                o[2 * i] += s[i] * gl;
                o[2 * i + 1] += s[i] * gr;
            }
            done += run;
            pos += static_cast<std::size_t>(run);
            if (pos == n) pos = 0;
        }
        l.position = pos;
    }
}

}  // namespace engine

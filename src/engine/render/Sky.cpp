#include "engine/render/Sky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/SpriteAtlas.h"

namespace engine {

Sky::Sky(Scene&) : picture_(skyPicture()) {}

float Sky::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

namespace {

// A small fixed hash: the sky must look the same on every run and every machine.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

Image drawSky() {
    constexpr int n = 256;
    Image img(n, n);
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Deep blue at the rim fading to a dusky violet at the centre.
            const float d = std::min(1.0f, std::hypot(x - c, y - c) / (c * 1.2f));
            float r = 70 - 50 * d, g = 60 - 35 * d, b = 120 - 40 * d;
            // Soft cloud banks from a few overlapping sines.
            const float cloud =
                std::max(0.0f, std::sin(x * 0.045f + std::sin(y * 0.03f) * 2.0f) * std::sin(y * 0.05f + 1.3f) - 0.35f);
            r += cloud * 60, g += cloud * 55, b += cloud * 70;
            img.at(x, y) =
                packRgba(static_cast<int>(std::clamp(r, 0.0f, 255.0f)), static_cast<int>(std::clamp(g, 0.0f, 255.0f)),
                         static_cast<int>(std::clamp(b, 0.0f, 255.0f)));
        }
    }
    for (std::uint32_t i = 0; i < 420; ++i) {
        const std::uint32_t h = hash(i * 2654435761U + 17);
        const int x = static_cast<int>(h % n), y = static_cast<int>((h >> 8) % n);
        const int bright = 170 + static_cast<int>((h >> 20) % 86);
        img.at(x, y) = packRgba(bright, bright, std::min(255, bright + 20));
        if ((h >> 28) == 0) {  // a few bigger stars
            if (x + 1 < n) img.at(x + 1, y) = packRgba(bright - 60, bright - 60, bright - 40);
            if (y + 1 < n) img.at(x, y + 1) = packRgba(bright - 60, bright - 60, bright - 40);
        }
    }
    return img;
}

}  // namespace

SpriteId skyPicture() {
    static const SpriteId id = SpriteAtlas::shared().add(drawSky(), "sky");
    return id;
}

}  // namespace engine

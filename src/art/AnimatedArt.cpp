// Frames of the animated tiles. Each loops seamlessly: the last frame leads back to the first.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/ArtParts.h"
#include "art/Noise.h"

namespace art::draw {

namespace {

constexpr float tau = 2 * std::numbers::pi_v<float>;

struct FlameColours {
    Rgb outer, mid, core;
};
const FlameColours flames[] = {
    {{220, 70, 20}, {250, 150, 30}, {255, 240, 150}},  // normal
    {{30, 60, 200}, {70, 140, 250}, {200, 240, 255}},  // blue
    {{170, 10, 20}, {230, 40, 40}, {255, 170, 150}},   // red
    {{20, 130, 40}, {70, 210, 70}, {210, 255, 190}},   // green
};

// A tongue of fire standing on (cx, base), `h` pixels tall, swaying with the phase.
void fireTongue(Canvas& c, const FlameColours& f, float cx, float base, float h, float phase) {
    for (int y = static_cast<int>(base - h); y <= static_cast<int>(base); ++y) {
        const float t = (base - y) / h;  // 0 at the base, 1 at the tip
        const float sway = std::sin(phase + t * 3.0f) * 2.0f * t;
        const float w = (1 - t) * (h * 0.35f) * (0.8f + 0.2f * std::sin(phase * 2 + t * 5));
        for (int x = static_cast<int>(cx - w + sway); x <= static_cast<int>(cx + w + sway); ++x) {
            const float e = std::abs(x - (cx + sway)) / std::max(1.0f, w);
            c.px(x, y, e > 0.7f || t > 0.75f ? f.outer : e > 0.35f || t > 0.5f ? f.mid : f.core);
        }
    }
}

}  // namespace

Canvas lava(int variant, int frame, int frameCount) {
    Canvas c;
    const float p = tau * frame / frameCount;
    const std::vector<float> veins = veinDistances(variant & 15, 7400u + static_cast<std::uint32_t>(variant));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Crust in slow lumps, darker in its hollows; all of it repeats every tile, so the
            // cells join whichever variants meet.
            const std::uint32_t v = static_cast<std::uint32_t>(variant) * 13;
            const float lump = tileNoise(741, x, y, 4) * 0.3f + tileNoise(742, x, y, 8) * 0.4f +
                               variantNoise(745 + v, x, y, 4) * 1.2f + variantNoise(746 + v, x, y, 8) * 0.5f + 0.12f;
            Rgb col = mix({40, 20, 18}, {84, 42, 30}, lump);
            // The veins glow and fade in a slow wave that runs along them.
            const float d = veins[static_cast<std::size_t>(y * N + x)];
            const float pulse = 0.72f + 0.28f * std::sin(p + tau * tileNoise(743, x, y, 2));
            const float glow = std::exp(-d * d / 5.0f) * pulse;
            col = mix(col, {200, 66, 18}, std::min(1.0f, glow * 0.9f));
            if (d < 0.9f) col = mix(col, {250, 180, 76}, pulse * 0.9f);
            // A faint warmth through the crust's cracks.
            const float warm = std::max(0.0f, tileNoise(744, x, y, 8) - 0.7f) * 1.6f * pulse;
            col = mix(col, {170, 52, 18}, warm);
            c.set(x, y, col);
        }
    return c;
}

Canvas waterHighlight(int frame, int frameCount) {
    Canvas c;
    const float p = tau * frame / frameCount;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float u = tau * x / N, v = tau * y / N;
            const float w = std::sin(u + std::sin(v) + p) * 0.5f + 0.5f;
            c.set(x, y, mix({36, 100, 176}, {70, 140, 210}, w));
        }
    // Glints that travel across the surface.
    for (int k = 0; k < 4; ++k) {
        const int x = (k * 9 + frame * 3) % N, y = (k * 13 + 4) % N;
        const int len = 2 + (frame + k) % 3;
        c.rect(x, y, len, 1, {230, 245, 255});
    }
    return c;
}

Canvas flame(int hue, int frame, int frameCount) {
    Canvas c;
    const FlameColours& f = flames[std::clamp(hue, 0, 3)];
    const float p = tau * frame / frameCount;
    c.ellipse(16, 28, 9, 2.5f, {40, 30, 26, 140});
    fireTongue(c, f, 16, 28, 22 + 3 * std::sin(p), p);
    fireTongue(c, f, 11, 28, 12 + 3 * std::sin(p + 2), p + 1);
    fireTongue(c, f, 21, 28, 13 + 3 * std::sin(p + 4), p + 2);
    // Sparks rising.
    c.px(13 + frame % 3, 5 - frame % 2 + 2 * (frame % 3), f.core);
    c.px(20 - frame % 2, 8 + frame % 4, f.mid);
    return c;
}

Canvas fireplace(int fill, int frame, int frameCount) {
    Canvas c;
    const Rgb brick{140, 70, 56}, brickDark{96, 46, 38}, hearth{40, 30, 28};
    // The chimney breast fills the whole cell, like the walls it is built into.
    c.fill(brickDark);
    for (int y = 0; y < N; y += 4)
        for (int x = ((y / 4) % 2) * 3 - 3; x < N; x += 6) c.rect(x, y, 5, 3, brick);
    c.rect(6, 9, 20, 21, hearth);
    // Logs.
    c.line(8, 27, 24, 24, {110, 70, 40}, 3);
    c.line(8, 24, 24, 27, {96, 60, 34}, 3);
    if (fill <= 0) {
        c.speckle(123, 0.3f, {90, 86, 84}, 8, 26, 16, 3);  // cold ash
        return c;
    }
    const float p = tau * frame / frameCount;
    const FlameColours& f = flames[0];
    const float h = 5.0f + fill * 5.0f;
    fireTongue(c, f, 16, 26, h + 1.5f * std::sin(p), p);
    if (fill >= 2) fireTongue(c, f, 11, 26, h * 0.7f + 1.5f * std::sin(p + 2), p + 1);
    if (fill >= 3) fireTongue(c, f, 21, 26, h * 0.75f + 1.5f * std::sin(p + 4), p + 2);
    // Embers glow brighter with more fire.
    c.speckle(120 + frame, 0.08f * fill, {255, 160, 60}, 8, 25, 16, 4);
    return c;
}

Canvas portal(int frame, int frameCount) {
    Canvas c;
    const float p = tau * frame / frameCount;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            const float r = std::hypot(dx, dy);
            if (r > 14.5f) continue;
            const float a = std::atan2(dy, dx);
            const float swirl = std::sin(a * 3 + r * 0.6f - p);
            const float t = swirl * 0.5f + 0.5f;
            Rgb col = mix({60, 10, 110}, {200, 120, 255}, t);
            if (r < 3) col = {250, 230, 255};
            if (r > 13) col = {30, 6, 50};
            c.set(x, y, col);
        }
    return c;
}

}  // namespace art::draw

/*
 * Makes noise that joins across tile edges, and distances to a vein network, for ground pictures.
 * The noise takes random values at lattice corners whose indices wrap at the tile's width, so
 * opposite edges read the same corners; variantNoise centres that noise on zero and scales it down
 * towards the sides. veinDistances turns a seed and a side mask into short line segments, then
 * measures each pixel against them. The code here keeps no state between calls.
 */
#include "art/Noise.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

float lattice(std::uint32_t seed, int i, int j, int period) {
    // The second modulo is for negative indices, since % keeps the sign of its left operand: with
    // period 4, -1 becomes 3, and 4 becomes 0.
    i = ((i % period) + period) % period, j = ((j % period) + period) % period;
    return noise01(seed, i, j);
}

float smooth(float t) { return t * t * (3 - 2 * t); }

struct P {
    float x, y;
};

// Distance from p to the segment a..b.
float segmentDistance(P p, P a, P b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len = vx * vx + vy * vy;
    // len is the squared length, as the projection needs; a segment of no length takes t = 0 and
    // is measured from a.
    float t = len > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p.x - (a.x + vx * t), dy = p.y - (a.y + vy * t);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

float tileNoise(std::uint32_t seed, float x, float y, int period) {
    const float s = static_cast<float>(N) / static_cast<float>(period);
    const float fx = x / s, fy = y / s;
    // Flooring keeps the fraction in 0 to 1 left of the tile too: with 8 pixels to a lattice cell,
    // x = -1 gives i = -1 and a fraction of 0.875.
    const int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
    const float tx = smooth(fx - i), ty = smooth(fy - j);
    const float a = lattice(seed, i, j, period), b = lattice(seed, i + 1, j, period);
    const float c = lattice(seed, i, j + 1, period), d = lattice(seed, i + 1, j + 1, period);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float variantNoise(std::uint32_t seed, float x, float y, int period) {
    const float fade = std::sin(3.14159265f * (x + 0.5f) / N) * std::sin(3.14159265f * (y + 0.5f) / N);
    return (tileNoise(seed, x, y, period) - 0.5f) * fade;
}

std::vector<float> veinDistances(int sides, std::uint32_t seed) {
    // Where each side's vein crosses it (shared with the cell beside), and its inward normal.
    const P ports[4] = {{12, 0}, {N, 19}, {12, N}, {0, 19}};
    const P normals[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const P meet{9 + noise01(seed, 1, 0) * 14, 9 + noise01(seed, 2, 0) * 14};
    std::vector<std::vector<P>> curves;
    for (int k = 0; k < 4; ++k) {
        if (!(sides & (1 << k))) continue;
        // A quadratic curve leaving the side square to it, bending towards the meeting point.
        const P a = ports[k], ctrl{a.x + normals[k].x * 10, a.y + normals[k].y * 10};
        std::vector<P> pts;
        for (int s = 0; s <= 16; ++s) {
            const float t = s / 16.0f, u = 1 - t;
            // The sine is zero at both ends, so the wobble of up to 3 pixels leaves the port and
            // the meeting point where they are.
            const float wob = std::sin(t * 3.14159f) * (noise01(seed, 10 + k, 0) - 0.5f) * 6;
            pts.push_back({u * u * a.x + 2 * u * t * ctrl.x + t * t * meet.x + wob * normals[k].y,
                           u * u * a.y + 2 * u * t * ctrl.y + t * t * meet.y + wob * normals[k].x});
        }
        curves.push_back(std::move(pts));
    }
    // The crack is likely (0.6) without side veins and rarer (0.2) beside them. With no curve at
    // all, every distance stays 1e9.
    if (curves.empty() ? noise01(seed, 3, 0) < 0.6f : noise01(seed, 3, 0) < 0.2f) {
        // A short crack of the cell's own, away from its sides.
        const float ang = noise01(seed, 4, 0) * 6.283f, len = 4 + noise01(seed, 5, 0) * 5;
        curves.push_back({{meet.x - std::cos(ang) * len, meet.y - std::sin(ang) * len},
                          {meet.x, meet.y},
                          {meet.x + std::cos(ang + 0.6f) * len, meet.y + std::sin(ang + 0.6f) * len}});
    }
    std::vector<float> d(static_cast<std::size_t>(N * N), 1e9f);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const P p{x + 0.5f, y + 0.5f};
            float best = 1e9f;
            for (const auto& c : curves)
                for (std::size_t i = 0; i + 1 < c.size(); ++i)
                    best = std::min(best, segmentDistance(p, c[i], c[i + 1]));
            d[static_cast<std::size_t>(y * N + x)] = best;
        }
    return d;
}

}  // namespace art

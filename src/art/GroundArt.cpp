// Floors, grass, sand, water and cliffs: the pictures that tile across whole areas, so each
// one keeps its detail away from its edges' seams and never shows a grid when repeated.
#include <algorithm>
#include <cmath>

#include "art/ArtParts.h"
#include "art/Noise.h"

namespace art::draw {

namespace {

// Small things that make one variant of a ground differ from another, all away from the
// cell's sides: soft darker or lighter patches, a pebble or two.
void patches(Canvas& c, std::uint32_t seed, int count, Rgb dark, Rgb light) {
    for (int i = 0; i < count; ++i) {
        const float x = 7 + noise01(seed, i, 20) * 18, y = 7 + noise01(seed, i, 21) * 18;
        const float r = 2.5f + noise01(seed, i, 22) * 3;
        Rgb col = noise01(seed, i, 23) < 0.5f ? dark : light;
        col.a = 60;
        for (int yy = static_cast<int>(y - r); yy <= static_cast<int>(y + r); ++yy)
            for (int xx = static_cast<int>(x - r); xx <= static_cast<int>(x + r); ++xx) {
                const float d = std::hypot(xx - x, yy - y) / r;
                if (d < 1 && noise01(seed + 5, xx, yy) > d * 0.8f) c.px(xx, yy, col);
            }
    }
}

void pebbles(Canvas& c, std::uint32_t seed, int count, Rgb stone) {
    for (int i = 0; i < count; ++i) {
        const int x = 5 + static_cast<int>(noise01(seed, i, 30) * 22),
                  y = 5 + static_cast<int>(noise01(seed, i, 31) * 22);
        c.px(x, y, stone), c.px(x + 1, y, shade(stone, 0.85f));
        c.px(x, y + 1, shade(stone, 0.7f)), c.px(x + 1, y + 1, shade(stone, 0.6f));
        c.px(x, y - 1, shade(stone, 1.2f));
    }
}

Canvas grass(int seed, float tufts, bool flowers, int variant) {
    Canvas c;
    c.fill({74, 140, 62});
    if (variant > 0) seed += variant * 977;
    c.grain(seed, 0.18f);
    c.speckle(seed + 1, 0.08f, {96, 166, 78});
    c.speckle(seed + 2, 0.05f, {58, 116, 50});
    // Tufts: little upright blades in a lighter green.
    for (int i = 0; i < static_cast<int>(tufts); ++i) {
        const int x = 3 + static_cast<int>(noise01(seed + 7, i, 0) * (N - 6));
        const int y = 5 + static_cast<int>(noise01(seed + 8, i, 1) * (N - 8));
        c.line(x, y, x - 1, y - 3, {120, 190, 90});
        c.line(x + 1, y, x + 1, y - 4, {132, 200, 98});
        c.line(x + 2, y, x + 3, y - 3, {110, 178, 84});
    }
    if (flowers) {
        const Rgb petals[] = {{240, 230, 90}, {240, 120, 150}, {250, 250, 250}, {160, 130, 240}};
        for (int i = 0; i < 7; ++i) {
            const int x = 3 + static_cast<int>(noise01(seed + 11, i, 0) * (N - 6));
            const int y = 3 + static_cast<int>(noise01(seed + 12, i, 1) * (N - 6));
            const Rgb p = petals[i % 4];
            c.px(x, y - 1, p), c.px(x - 1, y, p), c.px(x + 1, y, p), c.px(x, y + 1, p);
            c.px(x, y, {250, 200, 60});
        }
    }
    if (variant > 0) patches(c, static_cast<std::uint32_t>(seed), variant, {50, 106, 44}, {104, 170, 80});
    if (variant == 3) pebbles(c, static_cast<std::uint32_t>(seed), 1, {150, 146, 132});
    return c;
}

Canvas planks(bool vertical, int variant) {
    Canvas c;
    const Rgb wood{168, 118, 70};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int along = vertical ? y : x, across = vertical ? x : y;
            const int board = across / 8;
            const float stripe = std::sin((along + board * 13) * 0.5f + across * 1.7f) * 0.05f;
            Rgb p = shade(wood, 0.9f + 0.08f * (board % 2) + stripe);
            if (across % 8 == 7) p = shade(wood, 0.55f);
            // Board ends, staggered per board (and per variant).
            if ((along + board * 11 + variant * (board + 1) * 7) % 32 == 0) p = shade(wood, 0.6f);
            c.set(x, y, p);
        }
    c.grain(16 + vertical + variant * 31, 0.1f);
    if (variant % 2 == 1) {
        // A knot in one board.
        const int board = static_cast<int>(noise01(160 + variant, 0, 0) * 4), at = 6 + variant * 5;
        const float kx = vertical ? board * 8 + 3.5f : at, ky = vertical ? at : board * 8 + 3.5f;
        c.ellipse(kx, ky, vertical ? 1.2f : 2, vertical ? 2 : 1.2f, shade(wood, 0.62f));
    }
    return c;
}

Canvas diagonalPlanks(int variant) {
    Canvas c;
    const Rgb wood{150, 100, 60};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int d = (x + y) & 31;
            Rgb p = shade(wood, 0.92f + 0.1f * ((d / 8) % 2));
            if (d % 8 == 7) p = shade(wood, 0.55f);
            c.set(x, y, p);
        }
    c.grain(8 + variant * 37, 0.12f);
    if (variant > 0) {
        // A board end across one board, at a place of the variant's.
        const int k = 4 + variant * 6;
        for (int t = 0; t < 8; ++t) c.px(k + t, 20 - t + ((k + 20) % 8), shade(wood, 0.6f));
    }
    return c;
}

Canvas stoneFlags(Rgb base, Rgb mortar, int seed, bool moss, int variant) {
    Canvas c;
    seed += variant * 53;
    c.fill(mortar);
    // Two rows of flags, the second row offset by half a stone.
    const int rows[][4] = {{0, 0, 15, 15}, {16, 0, 16, 15}, {0, 16, 8, 16}, {9, 16, 14, 16}, {24, 16, 8, 16}};
    int i = 0;
    for (auto& r : rows) {
        const Rgb s = shade(base, 0.88f + 0.2f * noise01(seed, i++, 3));
        c.rect(r[0] + 1, r[1] + 1, r[2] - 1, r[3] - 1, s);
        c.rect(r[0] + 1, r[1] + 1, r[2] - 1, 1, shade(s, 1.15f));
    }
    c.grain(seed, 0.16f);
    if (moss) {
        c.speckle(seed + 3, 0.12f, {86, 120, 60}, 0, 12, 14, 10);
        c.speckle(seed + 4, 0.10f, {70, 104, 52}, 18, 0, 12, 8);
        c.speckle(seed + 5, 0.05f, {96, 132, 66});
    }
    if (variant == 2) c.line(19, 4, 24, 11, shade(mortar, 1.1f));  // a cracked flag
    return c;
}

Canvas sand(int variant) {
    Canvas c;
    const std::uint32_t v = static_cast<std::uint32_t>(variant) * 211;
    c.fill({222, 196, 132});
    c.grain(10 + v, 0.12f);
    c.speckle(101 + v, 0.06f, {196, 168, 108});
    c.speckle(102 + v, 0.04f, {240, 220, 160});
    // Wind ripples that fade out before the sides (so no ripple breaks off where two variants
    // meet), each variant's in other places.
    for (int k = 0; k < 3; ++k) {
        const float y0 = 6 + k * 10 + (variant ? noise01(v, k, 0) * 4 - 2 : 0);
        const float from = 2 + noise01(v, k, 1) * 8, to = 22 + noise01(v, k, 2) * 8;
        for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x) {
            const float fade = std::min({1.0f, (x - from) / 4, (to - x) / 4});
            c.px(x, static_cast<int>(y0 + std::sin(x * 0.4f + k + variant) * 1.5f),
                 {204, 176, 116, static_cast<int>(255 * fade)});
        }
    }
    if (variant == 2) pebbles(c, v, 2, {176, 160, 132});
    if (variant == 3) {
        // A small shell.
        c.ellipse(19, 12, 2, 1.5f, {246, 232, 214});
        c.px(18, 12, {214, 190, 170}), c.px(20, 12, {214, 190, 170});
    }
    return c;
}

Canvas dirt(int variant) {
    Canvas c;
    const std::uint32_t v = static_cast<std::uint32_t>(variant) * 389;
    c.fill({120, 84, 54});
    c.grain(72 + v, 0.22f);
    c.speckle(721 + v, 0.06f, {90, 62, 40});
    c.speckle(722 + v, 0.04f, {150, 112, 76});
    if (variant > 0) patches(c, v, variant, {100, 68, 44}, {140, 100, 66});
    if (variant % 2 == 1) pebbles(c, v, 2, {150, 136, 120});
    return c;
}

Canvas slate(int variant) {
    Canvas c;
    c.fill({58, 62, 72});
    const Rgb tiles[] = {{88, 94, 108}, {80, 86, 100}, {96, 100, 114}, {76, 82, 96}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) c.rect(i * 16 + 1, j * 16 + 1, 14, 14, tiles[(j * 2 + i + variant) % 4]);
    c.grain(73 + variant * 17, 0.1f);
    if (variant == 0) c.line(5, 20, 12, 27, {66, 70, 82});
    if (variant == 1) c.line(20, 3, 26, 9, {66, 70, 82});
    if (variant == 3) c.line(3, 4, 9, 8, {66, 70, 82}), c.line(22, 22, 27, 28, {66, 70, 82});
    return c;
}

Canvas water(int variant) {
    Canvas c;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float w = std::sin(x * 0.39f + std::sin(y * 0.39f) * 1.2f) * 0.5f + 0.5f;
            c.set(x, y, mix({36, 96, 170}, {58, 128, 200}, w));
        }
    // Glints on the surface, each variant's in other places, none touching a side.
    const std::uint32_t v = static_cast<std::uint32_t>(variant) * 131;
    for (int k = 0; k < 3; ++k) {
        const int y = variant ? 4 + static_cast<int>(noise01(v, k, 0) * 24) : 7 + k * 10;
        const int x = variant ? 3 + static_cast<int>(noise01(v, k, 1) * 20) : (k * 11) % 20 + 3;
        const int len = variant ? 3 + static_cast<int>(noise01(v, k, 2) * 4) : 6;
        c.line(x, y, x + len, y, {150, 200, 240, 200});
    }
    return c;
}

// Falling water in streaks that meet the cell below and above without a seam: the pattern
// repeats every 16 pixels down the cell, twice a cell.
Canvas waterfallWater() {
    Canvas c;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float streak = noise01(21, x, 0);
            const float t = std::fmod(y / 16.0f + streak, 1.0f);
            c.set(x, y, mix({60, 130, 210}, {200, 230, 250}, t > 0.8f ? 0.8f : t * 0.35f));
        }
    return c;
}

}  // namespace

// The last cell of a fall: the water breaks into foam along its foot.
Canvas waterfallFoot() {
    Canvas c = waterfallWater();
    c.speckle(211, 0.35f, {220, 236, 250}, 0, 22, 32, 5);
    c.speckle(212, 0.6f, {240, 248, 255}, 0, 26, 32, 6);
    return c;
}

namespace {

// Rock: lumps lit from the upper left over a cool brown-grey, and dark cracks that run on
// from cell to cell (variant & 15 says which sides a crack crosses, see Noise.h).
Canvas cliffFace(int variant) {
    Canvas c;
    const Rgb rock{118, 104, 92};
    const std::uint32_t v = static_cast<std::uint32_t>(variant) * 7;
    auto height = [v](float x, float y) {
        return tileNoise(151, x, y, 4) * 0.45f + tileNoise(152, x, y, 8) * 0.25f + tileNoise(153, x, y, 16) * 0.1f +
               variantNoise(154 + v, x, y, 4) * 0.8f + variantNoise(155 + v, x, y, 8) * 0.4f + 0.1f;
    };
    const std::vector<float> cracks = veinDistances(variant & 15, 1500u + static_cast<std::uint32_t>(variant));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float h = height(x, y);
            const float light = (height(x - 1.0f, y - 1.0f) - height(x + 1.0f, y + 1.0f)) * 1.4f;
            Rgb p = shade(rock, 0.82f + 0.3f * h + light);
            const float d = cracks[static_cast<std::size_t>(y * N + x)];
            if (d < 0.9f)
                p = shade(rock, 0.45f);
            else if (d < 1.8f)
                p = shade(p, 0.78f);
            c.set(x, y, p);
        }
    c.grain(15 + static_cast<std::uint32_t>(variant), 0.1f);
    return c;
}

// The rim of a cliff: a grass lip on the high side, a rock drop on the low side. `side`
// bits say where the drop faces: 1 up, 2 right, 4 down, 8 left; a corner combines two.
Canvas cliffEdge(int side) {
    Canvas c;
    const Rgb lip{84, 150, 66}, rock{104, 84, 70}, dark{70, 56, 48};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Distance from the drop side(s).
            int d = 99;
            if (side & 1) d = std::min(d, y);
            if (side & 2) d = std::min(d, N - 1 - x);
            if (side & 4) d = std::min(d, N - 1 - y);
            if (side & 8) d = std::min(d, x);
            Rgb p = d < 10 ? (d < 3 ? dark : rock) : lip;
            c.set(x, y, p);
        }
    c.grain(24 + side, 0.14f);
    return c;
}

}  // namespace

std::optional<Canvas> groundTile(int code) { return groundVariant(code, code == 15 ? 15 : 0); }

std::optional<Canvas> groundVariant(int code, int variant) {
    switch (code) {
        case 8:
            return diagonalPlanks(variant);
        case 10:
            return sand(variant);
        case 11:
            return grass(11, 0, false, variant);
        case 12:
            return grass(12, 2, true, variant);
        case 13:
            return water(variant);
        case 14:
            return stoneFlags({128, 130, 120}, {70, 74, 66}, 14, true, variant);
        case 15:
            return cliffFace(variant);
        case 16:
            return planks(true, variant);
        case 21:
            return waterfallWater();
        // The eight rim pieces: which sides drop away.
        case 24:
            return cliffEdge(1 | 8);  // corner, upper left
        case 25:
            return cliffEdge(1);  // upper edge
        case 26:
            return cliffEdge(1 | 2);  // corner, upper right
        case 32:
            return cliffEdge(8);  // left edge
        case 34:
            return cliffEdge(2);  // right edge
        case 40:
            return cliffEdge(4 | 8);  // corner, lower left
        case 41:
            return cliffEdge(4);  // lower edge
        case 42:
            return cliffEdge(4 | 2);  // corner, lower right
        case 64:
            return grass(64, 3, false, variant);
        case 65:
            return grass(65, 8, false, variant);
        case 72:
            return dirt(variant);
        case 73:
            return slate(variant);
        default:
            return std::nullopt;
    }
}

}  // namespace art::draw

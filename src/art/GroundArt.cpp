// Floors, grass, sand, water and cliffs: the pictures that tile across whole areas, so each
// one keeps its detail away from its edges' seams and never shows a grid when repeated.
#include <cmath>

#include "art/ArtParts.h"

namespace art::draw {

namespace {

constexpr int N = Canvas::cell;

Canvas grass(int seed, float tufts, bool flowers) {
    Canvas c;
    c.fill({74, 140, 62});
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
    return c;
}

Canvas planks(bool vertical) {
    Canvas c;
    const Rgb wood{168, 118, 70};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int along = vertical ? y : x, across = vertical ? x : y;
            const int board = across / 8;
            const float stripe = std::sin((along + board * 13) * 0.5f + across * 1.7f) * 0.05f;
            Rgb p = shade(wood, 0.9f + 0.08f * (board % 2) + stripe);
            if (across % 8 == 7) p = shade(wood, 0.55f);
            // Board ends, staggered per board.
            if ((along + board * 11) % 32 == 0) p = shade(wood, 0.6f);
            c.set(x, y, p);
        }
    c.grain(16 + vertical, 0.1f);
    return c;
}

Canvas diagonalPlanks() {
    Canvas c;
    const Rgb wood{150, 100, 60};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int d = (x + y) & 31;
            Rgb p = shade(wood, 0.92f + 0.1f * ((d / 8) % 2));
            if (d % 8 == 7) p = shade(wood, 0.55f);
            c.set(x, y, p);
        }
    c.grain(8, 0.12f);
    return c;
}

Canvas stoneFlags(Rgb base, Rgb mortar, int seed, bool moss) {
    Canvas c;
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
    return c;
}

Canvas sand() {
    Canvas c;
    c.fill({222, 196, 132});
    c.grain(10, 0.12f);
    c.speckle(101, 0.06f, {196, 168, 108});
    c.speckle(102, 0.04f, {240, 220, 160});
    // Wind ripples.
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < N; ++x)
            c.px(x, 6 + k * 10 + static_cast<int>(std::sin(x * 0.4f + k) * 1.5f), {204, 176, 116});
    return c;
}

Canvas dirt() {
    Canvas c;
    c.fill({120, 84, 54});
    c.grain(72, 0.22f);
    c.speckle(721, 0.06f, {90, 62, 40});
    c.speckle(722, 0.04f, {150, 112, 76});
    return c;
}

Canvas slate() {
    Canvas c;
    c.fill({58, 62, 72});
    const Rgb tiles[] = {{88, 94, 108}, {80, 86, 100}, {96, 100, 114}, {76, 82, 96}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) c.rect(i * 16 + 1, j * 16 + 1, 14, 14, tiles[j * 2 + i]);
    c.grain(73, 0.1f);
    c.line(5, 20, 12, 27, {66, 70, 82});
    return c;
}

Canvas water() {
    Canvas c;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float w = std::sin(x * 0.39f + std::sin(y * 0.39f) * 1.2f) * 0.5f + 0.5f;
            c.set(x, y, mix({36, 96, 170}, {58, 128, 200}, w));
        }
    for (int k = 0; k < 3; ++k) {
        const int y = 7 + k * 10, x = (k * 11) % 20 + 3;
        c.line(x, y, x + 6, y, {150, 200, 240, 200});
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

// Rock seen from above and from the front: strata lines across a warm brown-grey.
Canvas cliffFace() {
    Canvas c;
    c.fill({116, 96, 80});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float band = std::sin(y * 0.8f + std::sin(x * 0.3f) * 0.8f);
            c.set(x, y, shade({116, 96, 80}, 0.85f + 0.15f * band));
        }
    c.grain(15, 0.15f);
    for (int k = 0; k < 3; ++k) c.line(0, 8 + k * 9, 31, 10 + k * 9, {84, 68, 58});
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

std::optional<Canvas> groundTile(int code) {
    switch (code) {
        case 8:
            return diagonalPlanks();
        case 10:
            return sand();
        case 11:
            return grass(11, 0, false);
        case 12:
            return grass(12, 2, true);
        case 13:
            return water();
        case 14:
            return stoneFlags({128, 130, 120}, {70, 74, 66}, 14, true);
        case 15:
            return cliffFace();
        case 16:
            return planks(true);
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
            return grass(64, 3, false);
        case 65:
            return grass(65, 8, false);
        case 72:
            return dirt();
        case 73:
            return slate();
        default:
            return std::nullopt;
    }
}

}  // namespace art::draw

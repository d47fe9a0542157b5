// Walls and fences that join their neighbours. A wall is a thick block with arms towards
// each joined side and its corners filled where three neighbours close a square, so rooms
// and thick walls read as solid masonry; a fence is a post with rails towards each joined
// side. Seen slightly from the south, walls show their front face.
#include <algorithm>
#include <optional>

#include "art/ArtParts.h"
#include "engine/tiles/TileAsset.h"

namespace art::draw {

namespace nb = engine::neighbour;

namespace {

struct WallLook {
    Rgb top, topLight, mortar, face, edge;
};
const WallLook greyWall{{150, 150, 156}, {176, 176, 182}, {96, 96, 104}, {92, 92, 100}, {54, 54, 62}};
const WallLook redWall{{170, 70, 58}, {198, 96, 80}, {110, 50, 44}, {110, 44, 38}, {64, 24, 22}};

// Whether pixel (x, y) of the tile is wall. Points outside the tile count as the nearest
// inside point, so a wall that carries on into the neighbour draws no edge at the seam.
bool covered(std::uint8_t m, int x, int y, int lo, int hi) {
    x = std::clamp(x, 0, N - 1), y = std::clamp(y, 0, N - 1);
    const int cx = x < lo ? 0 : x < hi ? 1 : 2;
    const int cy = y < lo ? 0 : y < hi ? 1 : 2;  // 0 is the north (top) band
    if (cx == 1 && cy == 1) return true;
    if (cx == 1) return m & (cy == 0 ? nb::N : nb::S);
    if (cy == 1) return m & (cx == 0 ? nb::W : nb::E);
    const std::uint8_t corner = cy == 0 ? (cx == 0 ? nb::NW : nb::NE) : (cx == 0 ? nb::SW : nb::SE);
    return m & corner;
}

// Walls stand tall: where nothing joins them from the north their top reaches `reach` pixels
// into the cell above (drawn there on the ground, see GroundBlend.cpp). Rows y < 0 are those.
constexpr int reach = 4;
constexpr int lo = 6, hi = 26, faceHeight = 5;

bool tallCovered(std::uint8_t m, int x, int y) {
    if (m & nb::N) return covered(m, x, y, lo, hi);
    if (y < -reach) return false;
    return covered(m, x, std::max(y, lo), lo, hi);
}

// The wall for mask `m` from row -reach to the cell's last row: canvas row r is cell row
// r - reach.
Canvas tallWall(const WallLook& k, std::uint8_t m) {
    Canvas c(N, N + reach);
    for (int y = -reach; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (!tallCovered(m, x, y)) continue;
            // The south face shows where the wall ends within a few pixels below.
            int below = 0;
            while (below < faceHeight + 1 && tallCovered(m, x, y + below + 1) && y + below + 1 < N) ++below;
            const bool open = y + below + 1 < N && !tallCovered(m, x, y + below + 1);
            Rgb p;
            if (open && below < faceHeight) {
                p = ((y + x / 8 + 36) % 3 == 0) ? shade(k.face, 0.8f) : k.face;
            } else {
                // Brick courses on the top, in world-aligned rows so neighbours line up.
                const int yy = y + 36;
                const bool mortarRow = yy % 6 == 5;
                const bool mortarCol = ((x + ((yy / 6) % 2) * 5) % 10) == 9;
                p = mortarRow || mortarCol ? k.mortar : ((x + yy) % 7 == 0 ? k.topLight : k.top);
            }
            const bool edge = !tallCovered(m, x - 1, y) || !tallCovered(m, x + 1, y) || !tallCovered(m, x, y - 1) ||
                              (open && below == 0);
            c.set(x, y + reach, edge ? k.edge : p);
        }
    c.grain(static_cast<std::uint32_t>(m) + 600, 0.08f);
    return c;
}

// Rows y0 .. y0 + h - 1 of a picture, placed at row `at` of a cell-sized one.
Canvas rowsOf(const Canvas& from, int y0, int h, int at) {
    Canvas c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < N; ++x) c.set(x, at + y, from.get(x, y0 + y));
    return c;
}

Canvas wall(const WallLook& k, std::uint8_t m) { return rowsOf(tallWall(k, m), reach, N, 0); }

Canvas fence(std::uint8_t m) {
    Canvas c;
    const Rgb wood{170, 122, 72}, dark{96, 64, 36}, light{206, 160, 104};
    auto rail = [&](int x, int y, int w, int h) {
        c.rect(x, y, w, h, dark);
        c.rect(x, y, w, h - 1, wood);
        c.rect(x, y, w, 1, light);
    };
    if (m & nb::W) rail(0, 12, 16, 3), rail(0, 19, 16, 3);
    if (m & nb::E) rail(16, 12, 16, 3), rail(16, 19, 16, 3);
    if (m & nb::N) rail(13, 0, 2, 16), rail(17, 0, 2, 16);
    if (m & nb::S) rail(13, 16, 2, 16), rail(17, 16, 2, 16);
    // The post, seen from a little south: a round cap on a square post, its front face in
    // shade, big enough to read as a post even where it stands alone.
    c.rect(11, 9, 10, 15, dark);
    c.rect(12, 9, 8, 10, wood);
    c.rect(12, 19, 8, 4, shade(wood, 0.75f));
    c.disc(15.5f, 11.5f, 3.2f, light);
    c.disc(15.5f, 11.5f, 1.6f, wood);
    c.dropShadow(1, 2, 80);
    return c;
}

}  // namespace

std::uint8_t effectiveMask(int type, std::uint8_t m) {
    const std::uint8_t sides = m & (nb::N | nb::E | nb::S | nb::W);
    if (type == 2) return sides;
    std::uint8_t out = sides;
    if ((m & nb::NE) && (m & nb::N) && (m & nb::E)) out |= nb::NE;
    if ((m & nb::SE) && (m & nb::S) && (m & nb::E)) out |= nb::SE;
    if ((m & nb::SW) && (m & nb::S) && (m & nb::W)) out |= nb::SW;
    if ((m & nb::NW) && (m & nb::N) && (m & nb::W)) out |= nb::NW;
    return out;
}

std::optional<Canvas> ruleTileTop(int type, std::uint8_t mask) {
    const std::uint8_t m = effectiveMask(type, mask);
    if (type == 2 || (m & nb::N)) return std::nullopt;
    return rowsOf(tallWall(type == 0 ? greyWall : redWall, m), 0, reach, N - reach);
}

Canvas ruleTile(int type, std::uint8_t mask) {
    const std::uint8_t m = effectiveMask(type, mask);
    switch (type) {
        case 0:
            return wall(greyWall, m);
        case 1:
            return wall(redWall, m);
        default:
            return fence(m);
    }
}

}  // namespace art::draw

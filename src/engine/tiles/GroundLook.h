// How a ground (grass, sand, a floor, water, lava) looks where it meets the cells around it.
// A ground has a few variants of its picture, picked by a hash of the cell's position, and a
// rank: where a cell's neighbour holds a ground of higher rank, that ground reaches a soft,
// irregular border into the cell. Things of the layer above cast short shadows onto the
// ground to their lower right, and tall ones reach a little into the cell above them.
//
// The engine only works out what a cell's neighbourhood is (GroundCell); the pictures for it
// are drawn by a GroundPainter that the game's art supplies, on first need, and kept while
// anything may draw them (see SpriteAtlas::hold).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/tiles/TileAsset.h"

namespace engine {

struct GroundLook;

// A ground of higher rank next to the cell, and which of the eight neighbours hold it
// (neighbour bits). A corner bit is kept only where neither side beside it holds the ground:
// the sides' borders already reach into that corner.
struct GroundSpill {
    const GroundLook* ground = nullptr;
    std::uint8_t mask = 0;
    friend bool operator==(const GroundSpill&, const GroundSpill&) = default;
};

// Everything a ground cell's picture depends on. Pictures are shared by every cell whose
// GroundCell is equal.
struct GroundCell {
    // The ground's own pictures for this cell: one for a still ground, one per animation frame
    // for an animated one (the variant the position picked).
    std::span<const SpriteId> base;
    const GroundLook* ground = nullptr;
    // Higher grounds around, lowest rank first; only the first `spillCount` are used.
    std::array<GroundSpill, 8> spills{};
    int spillCount = 0;
    // Which wiggle each side's border takes, 0..3 (bits 2k..2k+1 for side k: N, E, S, W).
    std::uint8_t wiggles = 0;
    // Pictures of the things that cast a shadow here: in this very cell, to the west, the
    // north and the north-west; noSprite where nothing casts.
    SpriteId castHere = noSprite, castWest = noSprite, castNorth = noSprite, castNorthWest = noSprite;
    // A tall thing in the cell below whose top reaches into this one.
    SpriteId tallBelow = noSprite;
    // For a ground whose run ends show (GroundLook::runEndsShow): which of the four sides
    // (neighbour::N, E, S, W) do not hold the same ground.
    std::uint8_t openSides = 0;

    bool plain() const {
        return spillCount == 0 && openSides == 0 && castHere == noSprite && castWest == noSprite &&
               castNorth == noSprite && castNorthWest == noSprite && tallBelow == noSprite;
    }
};

class GroundPainter {
public:
    // The pictures of a cell as `cell` describes it, as many as cell.base holds, made on the
    // first call. A painter may let go of pictures nothing holds between frames; asked again,
    // it draws them again the same to the pixel, perhaps under other ids. The span is valid
    // until then. Safe to call from one thread at a time.
    virtual std::span<const SpriteId> pictures(const GroundCell& cell) const = 0;

protected:
    ~GroundPainter() = default;
};

struct GroundLook {
    // Overlap order: a higher rank reaches over a lower one's cells.
    int rank = 0;
    // The variants, each one picture a frame (still grounds: one frame).
    std::vector<std::vector<SpriteId>> variants;
    // Veins and cracks run on across cells: each side of a cell carries one or none, decided
    // by a hash of that side (so both cells beside it agree), and the variant is
    // 16 * k + (N | E << 1 | S << 2 | W << 3) for those sides; k by the cell's hash. Needs a
    // multiple of 16 variants.
    bool matchedEdges = false;
    // Draws the blended pictures; null: cells show their variant only.
    const GroundPainter* painter = nullptr;
    // The picture changes where a run of this ground ends on its layer (a cliff face's lit top
    // and shaded foot): the painter is told which sides hold the same ground.
    bool runEndsShow = false;
};

// A hash of a cell position, the same on every run: variants and border wiggles come from it.
constexpr std::uint32_t cellHash(CellCoord c) {
    std::uint32_t h = static_cast<std::uint32_t>(c.x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(c.y) * 0xD8163841u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Whether the side between two cells carries a vein: `horizontal` for the side under cell
// (x, y) (between it and (x, y - 1)), else the side left of it (between it and (x - 1, y)).
constexpr bool sideCarries(int x, int y, bool horizontal) {
    return (cellHash({x * 2 + (horizontal ? 1 : 0), y ^ 0x5bd1e995, 0}) >> 7) % 4 == 0;
}

// The variant a cell of `look` shows, of look.variants.size().
constexpr std::size_t variantAt(const GroundLook& look, CellCoord c) {
    const std::size_t n = look.variants.size();
    const std::uint32_t h = cellHash(c);
    if (!look.matchedEdges || n < 16) return n ? h % n : 0;
    const std::size_t sides = (sideCarries(c.x, c.y + 1, true) ? 1u : 0u) |
                              (sideCarries(c.x + 1, c.y, false) ? 2u : 0u) | (sideCarries(c.x, c.y, true) ? 4u : 0u) |
                              (sideCarries(c.x, c.y, false) ? 8u : 0u);
    return 16 * ((h >> 3) % (n / 16)) + sides;
}

}  // namespace engine

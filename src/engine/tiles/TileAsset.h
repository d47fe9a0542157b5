// Tile assets: shared, immutable pictures that layer cells point at. Three exact kinds:
// plain (one picture, or two where a run of it ends downwards), animated (frames played at a
// speed) and rule (picks its picture from which of its eight neighbours hold the same rule
// tile).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tiles/CellCoord.h"

namespace engine {

class CellLayer;
struct GroundLook;

enum class TileKind : std::uint8_t { Plain, Animated, Rule };

using SpriteId = int;
constexpr SpriteId noSprite = -1;

class TileAsset {
public:
    virtual ~TileAsset() = default;
    TileKind kind() const { return kind_; }

    std::string name;
    SpriteId sprite = noSprite;  // plain: its picture; rule: default picture; animated: first frame
    Color tint{};
    // A full-cell collider on a solid layer: walls, closed doors, furniture...
    bool blocks = false;
    // Plain tiles: the picture of a cell where the run of this tile ends downwards (the cell
    // below holds another tile or none), as foam at the foot of a waterfall; noSprite shows
    // `sprite` everywhere.
    SpriteId endSprite = noSprite;
    // A ground, water or lava: variants by position and soft borders where grounds meet
    // (engine/tiles/GroundLook.h); null for everything else.
    const GroundLook* ground = nullptr;
    // Casts a short shadow onto the ground to its lower right (walls, furniture, trees...).
    bool castsShadow = false;
    // Stands tall (trees, walls): its top reaches a little into the ground of the cell above.
    bool tall = false;

    // The picture depends on the neighbouring cells: a rule tile, a plain tile with an end
    // picture, or a ground. A layer renews its neighbours' looks when such a tile comes or goes.
    bool looksAtNeighbours() const { return kind_ == TileKind::Rule || endSprite != noSprite || ground != nullptr; }
    // Shapes the pictures of another layer's cells around it: a ground meeting the grounds of
    // the layer beside, or a thing casting its shadow onto the ground.
    bool shapesOtherLayers() const { return ground != nullptr || castsShadow || tall; }

protected:
    explicit TileAsset(TileKind kind) : kind_(kind) {}

private:
    TileKind kind_;
};

class PlainTile : public TileAsset {
public:
    PlainTile() : TileAsset(TileKind::Plain) {}
};

class AnimatedTile : public TileAsset {
public:
    AnimatedTile() : TileAsset(TileKind::Animated) {}

    std::vector<SpriteId> frames;
    float minSpeed = 1;  // frames per second
    float maxSpeed = 1;
    float startTime = 0;
    int startFrame = 0;

    // The frame shown at game time t (seconds); every cell of the asset shows the same frame.
    SpriteId frameAt(double t) const { return frames.empty() ? sprite : frames[frameIndexAt(t)]; }
    // Its place in `frames` (0 when there are none): cells with frames of their own (a
    // ground's variants) show their own frame of that place.
    std::size_t frameIndexAt(double t) const;
};

// Neighbour bits of a rule tile's mask.
namespace neighbour {
constexpr std::uint8_t N = 1 << 0, NE = 1 << 1, E = 1 << 2, SE = 1 << 3;
constexpr std::uint8_t S = 1 << 4, SW = 1 << 5, W = 1 << 6, NW = 1 << 7;
}  // namespace neighbour

class RuleTile : public TileAsset {
public:
    RuleTile() : TileAsset(TileKind::Rule) { spriteForMask.fill(noSprite); }

    // The picture for every neighbour mask; noSprite falls back to the default picture.
    std::array<SpriteId, 256> spriteForMask;

    SpriteId spriteFor(std::uint8_t mask) const {
        SpriteId s = spriteForMask[mask];
        return s == noSprite ? sprite : s;
    }
    // Which of the eight neighbours of `cell` on `layer` hold this very asset.
    std::uint8_t neighbourMask(const CellLayer& layer, CellCoord cell) const;
};

}  // namespace engine

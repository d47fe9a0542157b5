// The placement rules of the painters that paint the tile chosen in a palette (the single
// player's and the shared screen's): which of the six layers receive the chosen tile, which are
// cleared, and which real tile replaces a placeholder (rule tiles for walls and fences,
// animated tiles for lava, flames and fireplaces). A chosen tile of none erases the group's
// layers. A painter says what lands on the liquid layer for water and which tile is the cliff
// face.
#pragma once

#include <array>

#include "game/world/TileInfoAsset.h"
#include "game/world/TileLayer.h"

namespace engine {
class TileAsset;
class CellLayer;
struct CellCoord;
}  // namespace engine

namespace game {

class LevelTile;

class PaletteTileRules {
public:
    engine::CellLayer* groundTilemap = nullptr;
    engine::CellLayer* liquidTilemap = nullptr;
    engine::CellLayer* waterfallTilemap = nullptr;
    engine::CellLayer* cliffFaceTilemap = nullptr;
    engine::CellLayer* cliffEdgeTilemap = nullptr;
    engine::CellLayer* colliderTilemap = nullptr;

    // The real tiles that replace the palette's placeholders.
    const engine::TileAsset* greyWallRuleTile = nullptr;
    const engine::TileAsset* redWallRuleTile = nullptr;
    const engine::TileAsset* fencepostsRuleTile = nullptr;
    const engine::TileAsset* fireplaceFullAniTile = nullptr;
    const engine::TileAsset* flameNormalAniTile = nullptr;
    const engine::TileAsset* lavaAniTile = nullptr;

    // What the group's rule lays for the chosen tile and on which layer (the builder's tools
    // preview a shape so); an eraser (chosen none) lays nothing: tile null.
    struct Placed {
        TileLayer layer = TileLayer::ground;
        const engine::TileAsset* tile = nullptr;
    };
    Placed placedTile(PlacementGroup group, const LevelTile* chosen) const;

protected:
    PaletteTileRules() = default;
    // Not virtual: a painter is never destroyed through its rules.
    ~PaletteTileRules() = default;

    // Until the scene has given it all six layers a painter has nothing to paint on.
    bool hasAllLayers() const;
    // The layers a placement group paints (and erases), which tell a fill's region apart.
    std::array<const engine::CellLayer*, 3> layersOfGroup(PlacementGroup group) const;

    void placeBackground(engine::CellCoord at, const LevelTile* chosen);
    void placeCollider(engine::CellCoord at, const LevelTile* chosen);
    void placeCliff(engine::CellCoord at, const LevelTile* chosen);

private:
    virtual const engine::TileAsset* liquidForWater(const LevelTile& chosen) const = 0;
    virtual bool isCliffFace(const LevelTile& chosen) const = 0;

    void eraseColliderAndCliff(engine::CellCoord at);
    // The real tile the collider rule sets for a chosen placeholder (the chosen tile itself for
    // any other).
    const engine::TileAsset* colliderTileFor(const LevelTile& chosen) const;
    // What the background rule sets, and on which of its layers, for the chosen tile's code;
    // `logLine`, when given, gets the line that names the choice.
    Placed backgroundTileFor(const LevelTile& chosen, const char** logLine = nullptr) const;
};

}  // namespace game

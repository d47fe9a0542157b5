// One tile choice of the palette: what the player sees on the button and what gets painted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/tiles/TileAsset.h"
#include "game/world/LevelTiles.h"

namespace game {

// Which layers a painted tile goes to.
enum PlacementGroup : std::int32_t {
    backgroundGroup = 1,  // ground, liquid and waterfall
    colliderGroup = 2,    // collider
    cliffGroup = 3,       // cliffFace and cliffEdge
};

struct TileInfoAsset {
    std::string name = "New tile choice";
    // For walls, fences, lava, flames and fireplaces this is the placeholder tile; painting
    // swaps in the real rule or animated tile.
    const LevelTile* tile = nullptr;
    std::int32_t tileLayerNumber = backgroundGroup;
    engine::SpriteId tileSprite = engine::noSprite;
};

}  // namespace game

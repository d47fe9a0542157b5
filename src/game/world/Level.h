// The level record a save builds from the live layers and turns into the one line of level
// text stored in a slot file:
//
//   name|description|xQyQz|cameraSize|code.x.y,code.x.y,...
//
// Entries of the six layers follow one another in layer order (ground first, collider last)
// with no separator between layers: the code alone says which layer a tile belongs to.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/LevelTiles.h"

namespace game {

struct SavedTile {
    engine::CellCoord Position;  // z is carried but not written
    // Its Type is the code written: the plain tile itself, or the shared plain tile carrying
    // the placeholder code of a rule or animated tile.
    const LevelTile* Tile = nullptr;
};

struct Level {
    std::string levelName;
    std::string levelDescription;
    engine::Vec3 spawnPlayerPos{};
    float spawnCamScale = 0;
    std::vector<SavedTile> baseTiles;
    std::vector<SavedTile> liquidTiles;
    std::vector<SavedTile> waterfallTiles;
    std::vector<SavedTile> cliffFaceTiles;
    std::vector<SavedTile> cliffEdgeTiles;
    std::vector<SavedTile> colliderTiles;

    // The level text. Name and description are written as they are: keeping "|" out of them
    // is the job of whoever fills the record.
    std::string Serialize() const;
};

}  // namespace game

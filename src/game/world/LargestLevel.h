// The longest slot file the game can write: every cell within the level's reach (1025 x 1025)
// on all six layers, each holding the tile of its layer whose code is written longest, under a
// name and a description of maxLevelTextCharacters four-byte characters and a spawn and camera
// size spelled as long as a float can be. No save is longer, so a read limit at or above it
// (maxLevelFileBytes, with margin) reads back every level the game saves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"

namespace game {

struct LargestLevel {
    std::size_t bytes = 0;
    // Per layer, a code whose tile is saved with the longest code that layer can hold.
    std::array<std::int32_t, tileLayerCount> longestCode{};
};

LargestLevel largestWritableLevel(const TileAssets& assets = tileAssets());

}  // namespace game

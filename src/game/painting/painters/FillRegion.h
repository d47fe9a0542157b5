// The cells a fill brush covers: starting at the pressed cell, every cell of the playable
// square reachable through its four side neighbours that holds, on each of the given layers,
// the same tile as the pressed cell (a bucket fill of one look).
#pragma once

#include <span>
#include <vector>

#include "engine/tiles/CellCoord.h"

namespace engine {
class CellLayer;
}

namespace game {

// Rows from the lowest y, within a row from the lowest x; empty when `seed` lies outside the
// playable square. Null layers hold nothing everywhere.
std::vector<engine::CellCoord> fillRegion(engine::CellCoord seed, std::span<const engine::CellLayer* const> layers);

}  // namespace game

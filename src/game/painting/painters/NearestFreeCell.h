// Where to put an avatar that a paste would shut inside a wall: the free cell nearest to the
// one it stands on.
#pragma once

#include <functional>
#include <optional>

#include "engine/tiles/CellCoord.h"

namespace game {

// The cell of `within` nearest to `from` (by the distance between cell centres; of cells as
// near, the first in rows from the lowest y, within a row from the lowest x) for which
// `blocked` is false; none when every cell of `within` is blocked. `from` may lie outside.
std::optional<engine::CellCoord> nearestFreeCell(engine::CellCoord from, engine::CellRect within,
                                                 const std::function<bool(engine::CellCoord)>& blocked);

}  // namespace game

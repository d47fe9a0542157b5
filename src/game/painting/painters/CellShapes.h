// The cells the builder's line and rectangle tools cover between the cell pressed and the cell
// released. Every list keeps to a box of cells the player may build on (`within`), so a shape
// that reaches past the world leaves those cells out, as every brush does, and no shape costs
// more than the box however far away its ends lie.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tiles/CellCoord.h"

namespace game {

// The box with corners `a` and `b`, in either order, both included.
engine::CellRect boxBetween(engine::CellCoord a, engine::CellCoord b);
// The part of `box` inside `within` (empty when they do not meet).
engine::CellRect clippedTo(engine::CellRect box, engine::CellRect within);
std::int64_t cellCount(engine::CellRect box);
bool contains(engine::CellRect box, engine::CellCoord c);

// The straight line from `a` to `b` as Bresenham draws it: every cell one step (sideways or
// diagonal) from the one before, so the line has no gaps and no cell twice; in order from `a`.
std::vector<engine::CellCoord> lineCells(engine::CellCoord a, engine::CellCoord b, engine::CellRect within);
// The rim of the box between `a` and `b`, each cell once; rows from the lowest y, within a row
// from the lowest x.
std::vector<engine::CellCoord> outlineCells(engine::CellCoord a, engine::CellCoord b, engine::CellRect within);
// Every cell of the box between `a` and `b`, in the same order.
std::vector<engine::CellCoord> filledCells(engine::CellCoord a, engine::CellCoord b, engine::CellRect within);

}  // namespace game

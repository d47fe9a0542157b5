// Integer cell coordinates of the tile grid and boxes of them.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct CellCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(CellCoord a, CellCoord b) = default;
    friend CellCoord operator+(CellCoord a, CellCoord b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
};

// An inclusive box of cells; `empty` when it holds none.
struct CellBounds {
    CellCoord min;
    CellCoord max;
    bool empty = true;
};

// An inclusive rectangle of cells on the tile plane: x from min.x to max.x, y from min.y to
// max.y (z is ignored). It holds no cell when max is below min on either axis.
struct CellRect {
    CellCoord min;
    CellCoord max;
    bool empty() const { return max.x < min.x || max.y < min.y; }
};

}  // namespace engine

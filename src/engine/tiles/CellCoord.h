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

}  // namespace engine

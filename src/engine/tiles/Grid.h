// The tile grid: one cell is one world unit; cell (x, y) covers [x, x+1) x [y, y+1) of the
// tile plane. The grid is flat, so every depth maps to cell z = 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"

namespace engine {

class Grid : public Component {
public:
    // Any point has a cell: one far outside the int range lands on the nearest cell there is,
    // and a point that is no number (nan) on the lowest one, far from every world.
    static CellCoord worldToCell(Vec3 p) { return {floorToCell(p.x), floorToCell(p.y), 0}; }
    static std::int32_t floorToCell(float v) {
        constexpr float below = -2147483648.0f;  // the lowest int32, exactly a float
        constexpr float above = 2147483648.0f;   // one past the highest
        const float f = std::floor(v);
        if (!(f >= below)) return std::numeric_limits<std::int32_t>::min();
        if (f >= above) return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(f);
    }
    static Vec3 cellCenter(CellCoord c) { return {c.x + 0.5f, c.y + 0.5f, 0}; }
    static Vec3 cellCorner(CellCoord c) { return {static_cast<float>(c.x), static_cast<float>(c.y), 0}; }
};

}  // namespace engine

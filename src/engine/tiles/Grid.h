// The tile grid: one cell is one world unit; cell (x, y) covers [x, x+1) x [y, y+1) of the
// tile plane. The grid is flat, so every depth maps to cell z = 0.
#pragma once

#include <cmath>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"

namespace engine {

class Grid : public Component {
public:
    static CellCoord worldToCell(Vec3 p) {
        return {static_cast<std::int32_t>(std::floor(p.x)), static_cast<std::int32_t>(std::floor(p.y)), 0};
    }
    static Vec3 cellCenter(CellCoord c) { return {c.x + 0.5f, c.y + 0.5f, 0}; }
    static Vec3 cellCorner(CellCoord c) { return {static_cast<float>(c.x), static_cast<float>(c.y), 0}; }
};

}  // namespace engine

// Whether a body's shape overlaps any tile of a layer: the answer behind trigger areas.
// A body touches a cell when it reaches more than `tolerance` into the cell's square, so a
// body resting exactly against a cell edge does not touch the cell beyond it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/tiles/TileLayer.h"

namespace engine {

namespace detail {

// Cells whose square meets the open interval (lo, hi) on one axis.
inline void cellSpan(float lo, float hi, std::int32_t& first, std::int32_t& last) {
    first = static_cast<std::int32_t>(std::floor(lo));
    last = static_cast<std::int32_t>(std::ceil(hi)) - 1;
}

}  // namespace detail

inline bool circleTouchesTiles(const TileLayer& layer, Vec2 centre, float radius, float tolerance) {
    const float r = radius - tolerance;
    if (r <= 0) return false;
    std::int32_t x0, x1, y0, y1;
    detail::cellSpan(centre.x - r, centre.x + r, x0, x1);
    detail::cellSpan(centre.y - r, centre.y + r, y0, y1);
    for (std::int32_t y = y0; y <= y1; ++y) {
        const float dy = centre.y - std::clamp(centre.y, float(y), float(y + 1));
        for (std::int32_t x = x0; x <= x1; ++x) {
            const float dx = centre.x - std::clamp(centre.x, float(x), float(x + 1));
            if (dx * dx + dy * dy < r * r && layer.has({x, y, 0})) return true;
        }
    }
    return false;
}

inline bool boxTouchesTiles(const TileLayer& layer, Vec2 centre, Vec2 size, float tolerance) {
    const float hw = size.x / 2 - tolerance, hh = size.y / 2 - tolerance;
    if (hw <= 0 || hh <= 0) return false;
    std::int32_t x0, x1, y0, y1;
    detail::cellSpan(centre.x - hw, centre.x + hw, x0, x1);
    detail::cellSpan(centre.y - hh, centre.y + hh, y0, y1);
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
            if (layer.has({x, y, 0})) return true;
    return false;
}

}  // namespace engine

#include "game/painting/painters/NearestFreeCell.h"

#include <algorithm>
#include <cstdint>

namespace game {

std::optional<engine::CellCoord> nearestFreeCell(engine::CellCoord from, engine::CellRect within,
                                                 const std::function<bool(engine::CellCoord)>& blocked) {
    if (within.empty()) return std::nullopt;
    auto squared = [&](std::int64_t x, std::int64_t y) {
        const std::int64_t dx = x - from.x, dy = y - from.y;
        return dx * dx + dy * dy;
    };
    // Ring r holds the cells r steps away along the farther axis; its cells lie at least r
    // away, so once a free cell nearer than the next ring is known no later ring can beat it.
    const std::int64_t farthest =
        std::max({std::llabs(std::int64_t{from.x} - within.min.x), std::llabs(std::int64_t{from.x} - within.max.x),
                  std::llabs(std::int64_t{from.y} - within.min.y), std::llabs(std::int64_t{from.y} - within.max.y)});
    std::optional<engine::CellCoord> best;
    std::int64_t bestDistance = 0;
    auto consider = [&](std::int64_t x, std::int64_t y) {
        if (x < within.min.x || x > within.max.x || y < within.min.y || y > within.max.y) return;
        const std::int64_t d = squared(x, y);
        const engine::CellCoord c{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0};
        const bool nearer =
            !best || d < bestDistance || (d == bestDistance && (c.y < best->y || (c.y == best->y && c.x < best->x)));
        if (nearer && !blocked(c)) {
            best = c;
            bestDistance = d;
        }
    };
    // The first ring that meets the box.
    auto gap = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return v < lo ? lo - v : v > hi ? v - hi : 0; };
    const std::int64_t nearest =
        std::max(gap(from.x, within.min.x, within.max.x), gap(from.y, within.min.y, within.max.y));
    for (std::int64_t r = nearest; r <= farthest; ++r) {
        if (best && r * r > bestDistance) break;
        // The ring's cells, clipped to the box so a far `from` costs no more than the box.
        const std::int64_t x0 = std::max<std::int64_t>(from.x - r, within.min.x);
        const std::int64_t x1 = std::min<std::int64_t>(from.x + r, within.max.x);
        const std::int64_t y0 = std::max<std::int64_t>(from.y - r, within.min.y);
        const std::int64_t y1 = std::min<std::int64_t>(from.y + r, within.max.y);
        if (x0 > x1 || y0 > y1) continue;
        for (std::int64_t y : {std::int64_t{from.y} - r, std::int64_t{from.y} + r}) {
            for (std::int64_t x = x0; x <= x1; ++x) consider(x, y);
            if (r == 0) break;  // the one cell of ring 0
        }
        for (std::int64_t x : {std::int64_t{from.x} - r, std::int64_t{from.x} + r})
            for (std::int64_t y = std::max(y0, std::int64_t{from.y} - r + 1);
                 y <= std::min(y1, std::int64_t{from.y} + r - 1); ++y)
                consider(x, y);
    }
    return best;
}

}  // namespace game

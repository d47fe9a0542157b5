#include "game/painting/painters/CellShapes.h"

#include <algorithm>
#include <cstdlib>

namespace game {

engine::CellRect boxBetween(engine::CellCoord a, engine::CellCoord b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y), 0}, {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
}

engine::CellRect clippedTo(engine::CellRect box, engine::CellRect within) {
    return {{std::max(box.min.x, within.min.x), std::max(box.min.y, within.min.y), 0},
            {std::min(box.max.x, within.max.x), std::min(box.max.y, within.max.y), 0}};
}

std::int64_t cellCount(engine::CellRect box) {
    if (box.empty()) return 0;
    return (std::int64_t{box.max.x} - box.min.x + 1) * (std::int64_t{box.max.y} - box.min.y + 1);
}

bool contains(engine::CellRect box, engine::CellCoord c) {
    return c.x >= box.min.x && c.x <= box.max.x && c.y >= box.min.y && c.y <= box.max.y;
}

std::vector<engine::CellCoord> lineCells(engine::CellCoord a, engine::CellCoord b, engine::CellRect within) {
    std::vector<engine::CellCoord> cells;
    if (within.empty()) return cells;
    // Step k along the longer axis puts the other axis at its start plus k * d / n, rounded
    // half up: the cells Bresenham's error term walks to, worked out for any k directly. So
    // only the steps whose long-axis cell lies within the box are visited, however far away
    // the ends are.
    const std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const std::int64_t dMajor = alongX ? dx : dy, dMinor = alongX ? dy : dx;
    const std::int64_t major0 = alongX ? a.x : a.y, minor0 = alongX ? a.y : a.x;
    const std::int64_t majorSign = dMajor < 0 ? -1 : 1, minorSign = dMinor < 0 ? -1 : 1;
    const std::int64_t lo = alongX ? within.min.x : within.min.y, hi = alongX ? within.max.x : within.max.y;
    // The steps k in 0..n whose long-axis cell major0 + k * sign lies in lo..hi.
    std::int64_t kFrom = majorSign > 0 ? lo - major0 : major0 - hi;
    std::int64_t kTo = majorSign > 0 ? hi - major0 : major0 - lo;
    kFrom = std::max<std::int64_t>(kFrom, 0);
    kTo = std::min(kTo, n);
    for (std::int64_t k = kFrom; k <= kTo; ++k) {
        // In 128 bits: two ends at the far ends of the int range would overflow 64.
        const std::int64_t minorStep =
            n == 0 ? 0 : static_cast<std::int64_t>((__int128{2} * k * std::llabs(dMinor) + n) / (__int128{2} * n));
        const std::int64_t major = major0 + k * majorSign, minor = minor0 + minorStep * minorSign;
        const engine::CellCoord c =
            alongX ? engine::CellCoord{static_cast<std::int32_t>(major), static_cast<std::int32_t>(minor), 0}
                   : engine::CellCoord{static_cast<std::int32_t>(minor), static_cast<std::int32_t>(major), 0};
        if (contains(within, c)) cells.push_back(c);
    }
    return cells;
}

std::vector<engine::CellCoord> outlineCells(engine::CellCoord a, engine::CellCoord b, engine::CellRect within) {
    const engine::CellRect box = boxBetween(a, b);
    const engine::CellRect part = clippedTo(box, within);
    std::vector<engine::CellCoord> cells;
    if (part.empty()) return cells;
    for (std::int32_t y = part.min.y; y <= part.max.y; ++y) {
        if (y == box.min.y || y == box.max.y) {
            for (std::int32_t x = part.min.x; x <= part.max.x; ++x) cells.push_back({x, y, 0});
            continue;
        }
        if (box.min.x >= part.min.x) cells.push_back({box.min.x, y, 0});
        if (box.max.x <= part.max.x && box.max.x != box.min.x) cells.push_back({box.max.x, y, 0});
    }
    return cells;
}

std::vector<engine::CellCoord> filledCells(engine::CellCoord a, engine::CellCoord b, engine::CellRect within) {
    const engine::CellRect part = clippedTo(boxBetween(a, b), within);
    std::vector<engine::CellCoord> cells;
    if (part.empty()) return cells;
    cells.reserve(static_cast<std::size_t>(cellCount(part)));
    for (std::int32_t y = part.min.y; y <= part.max.y; ++y)
        for (std::int32_t x = part.min.x; x <= part.max.x; ++x) cells.push_back({x, y, 0});
    return cells;
}

}  // namespace game

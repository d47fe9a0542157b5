/*
 * Floods outward from the pressed cell, using one byte of state per cell of the playable square. A
 * first pass compares the look of each cell with the seed's; a stack then spreads through side
 * neighbours that match; a last scan gathers what was reached in row order. The layers are only
 * read, so painting starts once the caller has the whole list.
 */
#include "game/painting/painters/FillRegion.h"

#include <array>
#include <cstdint>

#include "engine/tiles/CellLayer.h"
#include "game/world/WorldBounds.h"

namespace game {

namespace {

// Layers past the sixth are ignored. Places left over in a Look stay null in both looks compared,
// so they never tell two cells apart.
constexpr int maxLayers = 6;
using Look = std::array<const engine::TileAsset*, maxLayers>;

}  // namespace

std::vector<engine::CellCoord> fillRegion(engine::CellCoord seed, std::span<const engine::CellLayer* const> layers) {
    std::vector<engine::CellCoord> cells;
    if (!insideWorld(seed)) return cells;
    const std::size_t n = std::min(layers.size(), static_cast<std::size_t>(maxLayers));
    auto lookAt = [&](int x, int y) {
        Look look{};
        for (std::size_t i = 0; i < n; ++i) look[i] = layers[i] ? layers[i]->get({x, y, 0}) : nullptr;
        return look;
    };
    const Look wanted = lookAt(seed.x, seed.y);

    // Per cell, index (y - worldMin) * worldSide + (x - worldMin): 0 another look, 1 the
    // pressed look, 2 reached. Looks are read once, row by row, where the layers' chunks lie.
    constexpr std::uint8_t other = 0, alike = 1, reached = 2;
    std::vector<std::uint8_t> state(static_cast<std::size_t>(worldSide) * worldSide);
    for (int y = worldMin, i = 0; y <= worldMax; ++y)
        for (int x = worldMin; x <= worldMax; ++x, ++i) state[i] = lookAt(x, y) == wanted ? alike : other;

    auto index = [](int x, int y) { return static_cast<std::size_t>(y - worldMin) * worldSide + (x - worldMin); };
    std::vector<engine::CellCoord> pending{seed};
    state[index(seed.x, seed.y)] = reached;
    int lowY = seed.y, highY = seed.y;
    while (!pending.empty()) {
        const engine::CellCoord c = pending.back();
        pending.pop_back();
        lowY = std::min(lowY, c.y), highY = std::max(highY, c.y);
        const engine::CellCoord sides[4] = {{c.x + 1, c.y, 0}, {c.x - 1, c.y, 0}, {c.x, c.y + 1, 0}, {c.x, c.y - 1, 0}};
        for (const engine::CellCoord& s : sides) {
            if (!insideWorld(s)) continue;
            std::uint8_t& here = state[index(s.x, s.y)];
            if (here != alike) continue;
            // Marked when pushed, not when popped, so a cell enters the stack once even if several
            // neighbours touch it.
            here = reached;
            pending.push_back(s);
        }
    }
    // Scans just the rows the flood touched: a region from y 3 to 5 costs three rows.
    for (int y = lowY; y <= highY; ++y)
        for (int x = worldMin; x <= worldMax; ++x)
            if (state[index(x, y)] == reached) cells.push_back({x, y, 0});
    return cells;
}

}  // namespace game

/*
 * Turns game time into an animated tile's frame index, and a cell's surroundings into the mask
 * that picks a rule tile's picture.
 */
#include "engine/tiles/TileAsset.h"

#include <cmath>

#include "engine/tiles/CellLayer.h"

namespace engine {

std::size_t AnimatedTile::frameIndexAt(double t) const {
    if (frames.empty()) return 0;
    const double speed = (minSpeed + maxSpeed) / 2.0;
    // Until startTime the animation rests on startFrame.
    const double elapsed = std::max(0.0, t - startTime);
    const auto n = static_cast<long long>(std::floor(elapsed * speed)) + startFrame;
    const auto count = static_cast<long long>(frames.size());
    // % keeps the sign, so a negative startFrame needs the second wrap: with 4 frames, n = -1
    // gives -1, then 3.
    return static_cast<std::size_t>(((n % count) + count) % count);
}

std::uint8_t RuleTile::neighbourMask(const CellLayer& layer, CellCoord c) const {
    struct Step {
        int dx, dy;
        std::uint8_t bit;
    };
    static constexpr Step steps[] = {
        {0, 1, neighbour::N},  {1, 1, neighbour::NE},   {1, 0, neighbour::E},  {1, -1, neighbour::SE},
        {0, -1, neighbour::S}, {-1, -1, neighbour::SW}, {-1, 0, neighbour::W}, {-1, 1, neighbour::NW},
    };
    std::uint8_t mask = 0;
    // Compared by address: an equal-looking copy of the asset does not join, nor does an empty
    // cell (null).
    for (const Step& s : steps)
        if (layer.get({c.x + s.dx, c.y + s.dy, 0}) == this) mask |= s.bit;
    return mask;
}

}  // namespace engine

// A picture of tile layers seen from straight above, drawn on the CPU: every cell of a box
// `cellPixels` pixels a side, the layers from the bottom up, each cell with the picture the
// renderer would give it (a rule tile by its neighbours, an animated tile at its first frame).
//
// Small pictures (fewer than `detailPixels` a cell) give each cell the average colour of its
// topmost tile's picture, so a map stays readable when a cell is one pixel; larger ones lay
// the tiles' own pictures over each other, see-through parts showing what lies below.
#pragma once

#include <cstdint>
#include <span>

#include "engine/render/SpriteAtlas.h"
#include "engine/tiles/CellCoord.h"

namespace engine {

class CellLayer;

struct LayerPictureRequest {
    CellCoord min;  // lowest x and y of the box, inclusive
    CellCoord max;  // highest x and y, inclusive
    int cellPixels = 1;
    std::uint32_t background = 0;  // where no layer holds a tile
};

inline constexpr int detailPixels = 4;
// Longest side the picture may have; a larger request draws nothing.
inline constexpr int maxPictureSide = 16384;

// Row 0 of the picture is the top of the box (its highest y). An empty image when the box is
// empty, `cellPixels` is below 1 or the picture would be larger than maxPictureSide.
Image drawLayerPicture(std::span<const CellLayer* const> bottomToTop, const LayerPictureRequest& request);

}  // namespace engine

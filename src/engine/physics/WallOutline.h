// The outline of the blocking tiles of one chunk of a tile layer, as the walls' collision
// shapes: closed loops for walls that lie wholly inside the chunk, open chains for the parts
// of walls that run on into a neighbouring chunk. Straight runs are merged into one edge.
//
// Every edge has the wall on its left and open floor on its right (counter-clockwise around
// a wall), which is the side bodies collide from. An open chain also knows the outline's
// point just before its first point and just after its last, taken from the neighbouring
// chunk's tiles, so that a body sliding along a wall crosses the chunk border smoothly.
#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/tiles/CellLayer.h"

namespace engine {

struct WallChain {
    std::vector<Vec2> points;
    bool loop = false;
    Vec2 before{};  // open chains only
    Vec2 after{};

    int edgeCount() const { return static_cast<int>(points.size()) - (loop ? 0 : 1); }
};

std::vector<WallChain> wallOutline(const CellLayer& layer, CellLayer::ChunkCoord chunk);

}  // namespace engine

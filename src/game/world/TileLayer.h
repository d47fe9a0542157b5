// The six tile layers of a level, in the order a level file lists them.
#pragma once

namespace game {

enum class TileLayer : int { ground = 0, liquid, waterfall, cliffFace, cliffEdge, collider };
constexpr int tileLayerCount = 6;

// "ground", "liquid", ... : also the names of the layer objects of a level scene.
const char* tileLayerName(TileLayer layer);

}  // namespace game

// Every cell of the six layers that took another tile since the last look, whatever changed it
// (the host's own brush, a guest's, a tap, an undo, the grass being laid): what the host sends
// its guests. It keeps its own copy of every chunk of the layers and compares a chunk only when
// the chunk's change stamp moved, so a frame in which nothing changed costs six compares.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/tiles/CellLayer.h"
#include "game/world/LevelLayers.h"
#include "net/Messages.h"

namespace game::together {

class LayerChangeFeed {
public:
    explicit LayerChangeFeed(const LevelLayers& layers);

    // Takes the layers as they are now as the copy the next changes are told against.
    void snapshot();
    // Appends the changes since the last look, layer by layer, each layer's grouped by the
    // tile they took and in rows from the lowest y (then x), and takes them into the copy.
    void collect(std::vector<net::CellValue>& out);

private:
    struct Shadow {
        std::uint64_t version = 0;
        std::uint64_t seen = 0;  // the look that last found the chunk in the layer
        std::array<const engine::TileAsset*, engine::CellLayer::cellsPerChunk> cells{};
    };
    using Shadows = std::unordered_map<std::uint64_t, Shadow>;

    static std::uint64_t keyOf(engine::CellLayer::ChunkCoord c);
    void look(int layer, std::vector<net::CellValue>* out);

    LevelLayers layers_;
    std::array<Shadows, tileLayerCount> shadows_;
    std::array<std::uint64_t, tileLayerCount> layerVersions_{};
    std::uint64_t looks_ = 0;
    // Save codes of the few assets a level uses, by address.
    std::unordered_map<const engine::TileAsset*, std::int32_t> codes_;
};

}  // namespace game::together

// The walls of the solid tile layers inside the Box2D world: one static body per solid layer,
// one chain fixture per outline piece of each chunk, rebuilt only for the chunks whose tiles
// or neighbouring tiles changed since the last step.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/tiles/TileLayer.h"

namespace engine {

class WallShapes {
public:
    explicit WallShapes(b2World& world) : world_(world) {}
    ~WallShapes();
    WallShapes(const WallShapes&) = delete;
    WallShapes& operator=(const WallShapes&) = delete;

    // Brings the shapes up to date with `layers` (every tile layer of the scene).
    void sync(const std::vector<TileLayer*>& layers);

    int fixtureCount() const;
    int edgeCount() const;
    std::uint64_t chunkBuilds() const { return chunkBuilds_; }

private:
    // Which cells along each side of a chunk block, bit i for the i-th cell from the lower
    // or left end: all that a neighbouring chunk's outline depends on.
    struct Rim {
        std::uint16_t left = 0, right = 0, bottom = 0, top = 0;
    };
    struct ChunkWalls {
        std::uint64_t version = 0;
        Rim rim;
        std::vector<b2Fixture*> fixtures;
        int edges = 0;
        bool seen = false;
    };
    struct LayerWalls {
        TileLayer* layer = nullptr;
        b2Body* body = nullptr;
        std::unordered_map<std::uint64_t, ChunkWalls> chunks;
        std::uint64_t seenVersion = 0;
        bool built = false;
    };

    static Rim rimOf(const TileLayer::Chunk& chunk);
    static void markNeighbours(TileLayer::ChunkCoord at, Rim before, Rim after, std::vector<std::uint64_t>& out);
    void syncLayer(LayerWalls& walls);
    void build(LayerWalls& walls, const TileLayer::Chunk& chunk, ChunkWalls& out);
    void clear(LayerWalls& walls, ChunkWalls& chunk);
    void drop(LayerWalls& walls);

    b2World& world_;
    std::vector<LayerWalls> layers_;
    std::uint64_t chunkBuilds_ = 0;
};

}  // namespace engine

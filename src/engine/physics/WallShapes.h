// The walls of the solid tile layers inside the Box2D world: one static body per solid layer,
// one chain fixture per outline piece of each chunk.
//
// Outlines are rebuilt only for the chunks whose tiles changed, or whose neighbours changed
// along the shared border. Fixtures exist only for the chains near a body (the areas given to
// sync): a level may hold thousands of wall edges, and Box2D's broad phase pays for every one
// it holds at every step, while a body can only meet the walls around it. A chain is added
// when it meets an area and removed only once it is two cells clear of every area, so a body
// pacing along an area's edge does not make and unmake it step after step.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/WallOutline.h"
#include "engine/tiles/CellLayer.h"

namespace engine {

class WallShapes {
public:
    // A box of cells, inclusive, that some body may reach within the coming step.
    struct Area {
        std::int32_t x0, y0, x1, y1;
        friend bool operator==(Area a, Area b) = default;
    };

    explicit WallShapes(b2World& world) : world_(world) {}
    ~WallShapes();
    WallShapes(const WallShapes&) = delete;
    WallShapes& operator=(const WallShapes&) = delete;

    // Brings the shapes up to date with `solidLayers` (the scene's solid tile layers that are
    // active and enabled; walls of any other layer go), with fixtures for the chains that meet
    // `near`. When the caller knows that no layer and no tile changed since the last call,
    // only the areas are looked at.
    void sync(const std::vector<CellLayer*>& solidLayers, const std::vector<Area>& near,
              bool layersMayHaveChanged = true);

    int chainCount() const;  // merged outline pieces over every chunk, near a body or not
    int edgeCount() const;
    int fixtureCount() const;  // chains in the simulation now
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
        std::vector<WallChain> outline;
        std::vector<Area> bounds;          // per chain, in cell corners
        std::vector<b2Fixture*> fixtures;  // per chain, null while it is away from every body
        int edges = 0;
        bool seen = false;
    };
    struct LayerWalls {
        CellLayer* layer = nullptr;
        b2Body* body = nullptr;
        std::unordered_map<std::uint64_t, ChunkWalls> chunks;
        std::vector<std::uint64_t> awake;      // sorted keys of the chunks near a body
        std::uint64_t awakeRound = 0;          // the wantedRound_ that `awake` was made for
        std::vector<ChunkWalls*> awakeChunks;  // those of them that exist, found once
        bool awakeChunksStale = true;
        std::uint64_t seenVersion = 0;
        bool built = false;
    };

    static Rim rimOf(const CellLayer::Chunk& chunk);
    static void markNeighbours(CellLayer::ChunkCoord at, Rim before, Rim after, std::vector<std::uint64_t>& out);
    void syncLayer(LayerWalls& walls);
    void wake(LayerWalls& walls);
    bool isAwake(const LayerWalls& walls, std::uint64_t key) const;
    void build(LayerWalls& walls, const CellLayer::Chunk& chunk, ChunkWalls& out);
    void refresh(LayerWalls& walls, ChunkWalls& chunk);
    void removeFixtures(LayerWalls& walls, ChunkWalls& chunk);
    void drop(LayerWalls& walls);

    b2World& world_;
    std::vector<LayerWalls> layers_;
    std::vector<std::uint64_t> wanted_;              // sorted keys of the chunks near a body this step
    std::uint64_t wantedRound_ = 0;                  // counts the times wanted_ was made again
    std::vector<Area> wakeAreas_, keepAreas_;        // the areas given, and those two cells wider
    std::vector<Area> chunkAreas_, lastChunkAreas_;  // keepAreas_ in chunk units
    bool areasMoved_ = true;
    std::vector<std::uint64_t> dirty_;
    std::uint64_t chunkBuilds_ = 0;
};

}  // namespace engine

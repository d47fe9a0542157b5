// What the renderer keeps of one 16 x 16 chunk of a tile layer: the chunk's quads in cell
// units (built once, rebuilt only when the chunk or a neighbour that shapes its rule tiles
// changed), the short list of animated cells whose frames are patched in, and the chunk
// drawn into small textures of its size on screen, one per animation frame combination.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/tiles/CellLayer.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

struct ChunkBatch {
    // What the batch was built from; any difference means it is stale.
    const CellLayer::Chunk* chunk = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lookVersion = 0;
    std::uint64_t atlasGeneration = 0;

    static constexpr int cellCount = CellLayer::chunkSize * CellLayer::chunkSize;
    using Cells = std::bitset<cellCount>;

    // The picture each cell shows (animated cells: their first frame), noSprite when empty.
    std::array<SpriteId, cellCount> sprites{};
    // What each cell looks like (its picture and tint, 0 when empty): a rebuild redraws only
    // the cells whose look changed.
    std::array<std::uint64_t, cellCount> looks{};
    // Each drawn cell's first vertex, -1 for cells that draw nothing.
    std::array<std::int16_t, cellCount> firstVertex{};
    // Four vertices a drawn cell, positions in cells with (0, 0) at the chunk's top-left.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    struct Animated {
        int cell;  // ly * 16 + lx
        const AnimatedTile* tile;
        int firstVertex;
        // The cell's own frames, one for each of the asset's (a ground's variant, blended with
        // its neighbours); the asset's frame of the moment picks among them.
        std::span<const SpriteId> frames;
    };
    std::vector<Animated> animated;
    // Cells that hold a picture, and those whose picture has no see-through pixel (what
    // lies under those never shows). `opaque`: every cell of the chunk is such a cell.
    Cells filled, covering;
    bool opaque = false;
    // The distinct animated assets of the chunk: their current frames pick the texture.
    std::vector<const AnimatedTile*> animatedAssets;
    // The atlas pictures the batch holds, kept here so that letting go of them reads nothing
    // of the assets (a cache may outlive the tiles it drew).
    std::vector<SpriteId> held;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int side = 0;      // pixels
        int x = 0, y = 0;  // where in the texture (a page shared with others)
        bool paged = false;
        std::vector<SpriteId> frames;  // current frame of each animated asset, in order
        std::uint64_t lastUsed = 0;
        Cells stale;  // cells changed since the picture was drawn, to be drawn again
    };
    std::vector<Picture> pictures;
    // The cache's frame in which the chunk was last drawn or prepared.
    std::uint64_t lastSeen = 0;
};

}  // namespace engine

// A tile layer: an unbounded plane of cells, each pointing at a shared tile asset or empty.
// Stored as 16 x 16 chunks in a hash map; an empty cell costs nothing. Every chunk carries
// change counters, so the renderer and physics rebuild only what changed.
//
// The tile plane is flat: the z of a cell coordinate is ignored, every depth addresses the
// same cell.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

class TileLayer : public Component {
public:
    static constexpr int chunkBits = 4;
    static constexpr int chunkSize = 1 << chunkBits;  // 16 cells a side
    static constexpr int chunkMask = chunkSize - 1;

    struct ChunkCoord {
        std::int32_t x, y;
        friend bool operator==(ChunkCoord a, ChunkCoord b) = default;
    };
    struct Chunk {
        ChunkCoord coord{};
        std::array<const TileAsset*, chunkSize * chunkSize> cells{};
        int count = 0;
        // Bumped when a cell of this chunk changes.
        std::uint64_t version = 0;
        // Bumped also when a cell next to this chunk changes (rule tiles look at neighbours).
        std::uint64_t lookVersion = 0;
        const TileAsset* at(int lx, int ly) const { return cells[ly * chunkSize + lx]; }
    };

    // Render order and physics role of the layer.
    int sortOrder = 0;
    bool triggerArea = false;  // bodies touching its tiles get trigger start/stop
    bool solid = false;        // its blocking tiles stop bodies
    Color tint{};

    const TileAsset* get(CellCoord c) const;
    bool has(CellCoord c) const { return get(c) != nullptr; }
    // Setting null clears the cell.
    void set(CellCoord c, const TileAsset* tile);
    void clearAll();

    // A box that holds every cell with a tile (empty when the layer is empty).
    CellBounds cellBounds() const;
    int tileCount() const { return tileCount_; }

    // Every cell with a tile, rows from the lowest y, within a row from the lowest x.
    template <class F>
    void forEachInOrder(F&& visit) const {
        std::vector<const Chunk*> order = chunksInRowOrder();
        std::size_t rowStart = 0;
        while (rowStart < order.size()) {
            std::size_t rowEnd = rowStart;
            while (rowEnd < order.size() && order[rowEnd]->coord.y == order[rowStart]->coord.y) ++rowEnd;
            for (int ly = 0; ly < chunkSize; ++ly) {
                for (std::size_t i = rowStart; i < rowEnd; ++i) {
                    const Chunk* ch = order[i];
                    const TileAsset* const* row = &ch->cells[ly * chunkSize];
                    for (int lx = 0; lx < chunkSize; ++lx) {
                        if (row[lx])
                            visit(CellCoord{ch->coord.x * chunkSize + lx, ch->coord.y * chunkSize + ly, 0}, row[lx]);
                    }
                }
            }
            rowStart = rowEnd;
        }
    }

    // Chunk access for the renderer and physics.
    const Chunk* chunkAt(ChunkCoord cc) const;
    template <class F>
    void forEachChunk(F&& visit) const {
        for (auto& [key, chunk] : chunks_) visit(chunk);
    }
    std::size_t chunkCount() const { return chunks_.size(); }
    static ChunkCoord chunkOf(CellCoord c) { return {c.x >> chunkBits, c.y >> chunkBits}; }
    // Bumped by every change of any cell.
    std::uint64_t version() const { return version_; }

private:
    struct KeyHash {
        std::size_t operator()(std::uint64_t k) const { return static_cast<std::size_t>(k * 0x9E3779B97F4A7C15ull); }
    };
    static std::uint64_t keyOf(ChunkCoord cc) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cc.x)) << 32) | static_cast<std::uint32_t>(cc.y);
    }
    Chunk* findChunk(ChunkCoord cc) const;
    void touchNeighbours(CellCoord c);
    std::vector<const Chunk*> chunksInRowOrder() const;

    std::unordered_map<std::uint64_t, Chunk, KeyHash> chunks_;
    // Fills and walks touch the same chunk many times in a row.
    mutable Chunk* lastChunk_ = nullptr;
    mutable std::uint64_t lastKey_ = 0;
    std::uint64_t version_ = 0;
    int tileCount_ = 0;
};

}  // namespace engine

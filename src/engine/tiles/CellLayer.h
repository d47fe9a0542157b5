// A tile layer: an unbounded plane of cells, each pointing at a shared tile asset or empty.
// Stored as 16 x 16 chunks, made only where a tile was written, so an empty stretch costs
// nothing. The chunks of the cells -512..511 each way (every cell a level can hold but its
// outermost edge) are found by index in a plain array; farther ones through a small
// open-addressing table; all come from a pool shared by the layers of the process. Every chunk
// carries change stamps, so the renderer and physics rebuild only what changed; a write only
// marks its chunk, and counts and stamps are brought up to date when next asked for (which is
// why the const getters settle). Layers can be linked so that a ground's picture looks at the
// grounds and shadows of the layers beside it (linkGroundLayers); a change then renews the
// linked layers' looks beside it too.
//
// The tile plane is flat: the z of a cell coordinate is ignored, every depth addresses the
// same cell.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

class CellLayer : public Component {
public:
    static constexpr int chunkBits = 4;
    static constexpr int chunkSize = 1 << chunkBits;  // 16 cells a side
    static constexpr int chunkMask = chunkSize - 1;
    static constexpr int cellsPerChunk = chunkSize * chunkSize;
    static constexpr int ringCellCount = 4 * (chunkSize - 1);  // cells on a chunk's outer ring

    struct ChunkCoord {
        std::int32_t x, y;
        friend bool operator==(ChunkCoord a, ChunkCoord b) = default;
    };
    class Chunk {
    public:
        ChunkCoord coord{};
        std::array<const TileAsset*, chunkSize * chunkSize> cells{};
        const TileAsset* at(int lx, int ly) const { return cells[ly * chunkSize + lx]; }
        // Cells holding a tile.
        int count() const {
            settle();
            return count_;
        }
        // Takes a new, larger value whenever a cell of this chunk changes; no two chunks of
        // the process share a value.
        std::uint64_t version() const {
            settle();
            return version_;
        }
        // Takes a new value when a rule tile appears or disappears next to this chunk (rule
        // tiles pick their picture from their neighbours): the chunk's pictures depend on
        // version and lookVersion.
        std::uint64_t lookVersion() const {
            layer_->settlePending();
            // Changes of the layers that shape this one's pictures count the moment they are made.
            for (const CellLayer* l : layer_->groundLayers) l->settlePending();
            if (layer_->shadowLayer) layer_->shadowLayer->settlePending();
            return lookVersion_;
        }

    private:
        friend class CellLayer;
        // The first write since the layer last settled puts the chunk on the layer's list of
        // written chunks; count, stamp and the neighbours' looks are brought up to date when
        // any of them is next asked for. Whole-world fills then cost a store or two a cell,
        // not a chain of read-modify-writes. Not a char type, so testing it does not make the
        // compiler assume every other value in memory may have changed.
        void settle() const {
            if (changed_) layer_->settlePending();
        }
        void settleNow() const;
        const CellLayer* layer_ = nullptr;
        mutable std::uint32_t changed_ = 0;
        mutable int count_ = 0;
        mutable std::uint64_t version_ = 0;
        mutable std::uint64_t lookVersion_ = 0;
        // The outer ring's cells as the layer last settled them: which rule tiles appeared or
        // went there since is told from these. Not known (all empty) until first settled, so
        // taking a chunk from the pool costs no more than before.
        mutable std::array<const TileAsset*, ringCellCount> ring_{};
        mutable bool ringKnown_ = false;
        // Every cell as the layer last settled it, kept only on layers that shape other
        // layers' pictures (see shapedLayers): which of those pictures to renew is told from it.
        mutable std::vector<const TileAsset*> seen_;
    };

    // Render order and physics role of the layer.
    int sortOrder = 0;
    bool triggerArea = false;  // bodies touching its tiles get trigger start/stop
    bool solid = false;        // its blocking tiles stop bodies
    Color tint{};
    // Drawn this many cells away from where its cells lie (z ignored), as a picture carried
    // over the map: an area about to be pasted follows the finger without a cell rewritten.
    // Only drawing reads it. A moved layer is drawn over the layers that are not and hides
    // nothing of them.
    CellCoord drawShift{};

    // The layers whose grounds meet this layer's at their edges (ground and liquid, bottom
    // first, this one among them), and the layer whose things cast shadows onto this layer's
    // ground: a ground cell's picture looks at its neighbours there (engine/render/CellPicture.h).
    // Empty and null: only this layer's own cells. Set by linkGroundLayers.
    std::vector<const CellLayer*> groundLayers;
    const CellLayer* shadowLayer = nullptr;
    // The other layers whose pictures depend on this layer's cells (at most four): a change
    // here renews the looks of their chunks that hold a cell beside a changed one (and only
    // those).
    std::vector<const CellLayer*> shapedLayers;

    // Told of every cell that takes another tile while it watches the layer: what the cell
    // held and what it holds now. An undo history records a stroke so.
    class ChangeWatcher {
    public:
        virtual void cellChanged(CellLayer& layer, CellCoord cell, const TileAsset* before, const TileAsset* after) = 0;

    protected:
        ~ChangeWatcher() = default;
    };

    CellLayer() = default;
    ~CellLayer() override;
    CellLayer(const CellLayer&) = delete;
    CellLayer& operator=(const CellLayer&) = delete;

    const TileAsset* get(CellCoord c) const {
        const Chunk* ch = findChunk(chunkOf(c));
        return ch ? ch->cells[(c.y & chunkMask) * chunkSize + (c.x & chunkMask)] : nullptr;
    }
    bool has(CellCoord c) const { return get(c) != nullptr; }
    // Setting null clears the cell. Inline: whole-world fills call it 40,000 times in a row,
    // so the common write (a chunk of the world already there and written since the layer
    // last settled, no watcher) is a lookup, a compare, a store and two tests.
    void set(CellCoord c, const TileAsset* tile) {
        const unsigned ux = static_cast<unsigned>(c.x) + nearOrigin, uy = static_cast<unsigned>(c.y) + nearOrigin;
        Chunk* ch;
        if ((ux | uy) < nearCells) [[likely]]
            ch = near_[(uy >> chunkBits) * nearSide + (ux >> chunkBits)];
        else
            ch = farChunk(chunkOf(c));
        if (!ch) [[unlikely]] {
            ch = chunkForWrite(chunkOf(c), tile != nullptr);
            if (!ch) return;
        }
        const unsigned i = (uy & chunkMask) * chunkSize + (ux & chunkMask);
        const TileAsset*& cell = ch->cells[i];
        const TileAsset* old = cell;
        if (old == tile) return;
        cell = tile;
        if (!ch->changed_) [[unlikely]]
            markWritten(*ch);
        if (ChangeWatcher* const watcher = watcher_) [[unlikely]]
            watcher->cellChanged(*this, {c.x, c.y, 0}, old, tile);
    }
    // Every cell of `rect` set to `tile` (null clears), chunk row by chunk row: the same
    // layer as setting each cell in turn (cells, counts, change stamps and the looks of rule
    // tiles' neighbours), at the cost of a few stores a cell. New levels fill the world so.
    void fill(CellRect rect, const TileAsset* tile);
    void clearAll();

    // One watcher at a time (null: none); fill and clearAll tell it of each cell too.
    void setWatcher(ChangeWatcher* watcher) { watcher_ = watcher; }
    ChangeWatcher* watcher() const { return watcher_; }

    // A box that holds every cell with a tile (empty when the layer is empty).
    CellBounds cellBounds() const;
    int tileCount() const;

    // Every cell with a tile, rows from the lowest y, within a row from the lowest x.
    template <class F>
    void forEachInOrder(F&& visit) const {
        const std::vector<const Chunk*>& order = chunksInRowOrder();
        std::size_t rowStart = 0;
        while (rowStart < order.size()) {
            std::size_t rowEnd = rowStart;
            while (rowEnd < order.size() && order[rowEnd]->coord.y == order[rowStart]->coord.y) ++rowEnd;
            for (int ly = 0; ly < chunkSize; ++ly) {
                for (std::size_t i = rowStart; i < rowEnd; ++i) {
                    const Chunk* ch = order[i];
                    if (ch->count() == 0) continue;
                    const TileAsset* const* row = &ch->cells[ly * chunkSize];
                    prefetchRowAhead(ch, order, rowEnd + (i - rowStart), ly);
                    // Read once a row: the compiler does not lift a load it only reaches
                    // through a test out of the loop.
                    const std::int32_t x0 = ch->coord.x * chunkSize, y = ch->coord.y * chunkSize + ly;
                    for (int lx = 0; lx < chunkSize; ++lx) {
                        if (row[lx]) visit(CellCoord{x0 + lx, y, 0}, row[lx]);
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
        for (const Chunk* ch : chunks_) visit(*ch);
    }
    std::size_t chunkCount() const { return chunks_.size(); }
    static ChunkCoord chunkOf(CellCoord c) { return {c.x >> chunkBits, c.y >> chunkBits}; }
    // Takes a new, larger value whenever any cell changes.
    std::uint64_t version() const {
        settlePending();
        if (changed_) {
            version_ = nextStamp();
            changed_ = 0;
        }
        return version_;
    }

private:
    // The save walk comes back to a chunk for its next row only after a row of every other
    // chunk beside it: more streams than the hardware follows, so the walk asks for the row
    // two ahead (in the next row of chunks near the end of this one) while it reads this one.
    static void prefetchRowAhead(const Chunk* ch, const std::vector<const Chunk*>& order, std::size_t below, int ly) {
        constexpr int ahead = 2;
        int row = ly + ahead;
        if (row >= chunkSize) {
            // The chunk in the same place of the next row of chunks, if there is one.
            if (below >= order.size()) return;
            ch = order[below];
            row -= chunkSize;
        }
        const TileAsset* const* cells = &ch->cells[row * chunkSize];
        __builtin_prefetch(cells);
        __builtin_prefetch(cells + chunkSize / 2);
    }
    static std::uint64_t keyOf(ChunkCoord cc) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cc.x)) << 32) | static_cast<std::uint32_t>(cc.y);
    }
    // Chunks of the cells -512..511 each way (all a level can hold but its outermost edge)
    // sit in a plain array of 32 KB: looking one up there is an index, not a hash, so a
    // bigger world costs no more a cell to fill.
    static constexpr int nearSide = 64;  // chunks a side
    static constexpr unsigned nearOrigin = nearSide / 2 * chunkSize, nearCells = nearSide * chunkSize;
    // The cells (ly * chunkSize + lx) on the outer ring of a chunk, in the order of Chunk::ring_.
    static constexpr std::array<std::uint8_t, ringCellCount> ringCells = [] {
        std::array<std::uint8_t, ringCellCount> r{};
        std::size_t k = 0;
        for (int ly = 0; ly < chunkSize; ++ly)
            for (int lx = 0; lx < chunkSize; ++lx)
                if (lx == 0 || ly == 0 || lx == chunkMask || ly == chunkMask)
                    r[k++] = static_cast<std::uint8_t>(ly * chunkSize + lx);
        return r;
    }();
    // The first write into a chunk since the layer last settled (out of line: the write loop
    // keeps its registers).
    [[gnu::cold]] void markWritten(Chunk& ch);
    // Brings every chunk written since the last settle up to date: its count and stamp, and
    // the look stamps of the neighbours beside which a tile whose look depends on its
    // neighbours (a rule tile) appeared or went.
    void settlePending() const {
        if (!pending_.empty()) [[unlikely]]
            settlePendingNow();
    }
    void settlePendingNow() const;
    static int nearIndex(ChunkCoord cc) {
        const unsigned ix = static_cast<unsigned>(cc.x + nearSide / 2), iy = static_cast<unsigned>(cc.y + nearSide / 2);
        return (ix < nearSide && iy < nearSide) ? static_cast<int>(iy * nearSide + ix) : -1;
    }
    Chunk* findChunk(ChunkCoord cc) const {
        if (const int near = nearIndex(cc); near >= 0) return near_[near];
        const std::uint64_t key = keyOf(cc);
        if (lastChunk_ && lastKey_ == key) return lastChunk_;
        return lookup(key);
    }
    Chunk* lookup(std::uint64_t key) const;
    // A chunk outside the near array, or null.
    Chunk* farChunk(ChunkCoord cc) const {
        const std::uint64_t key = keyOf(cc);
        if (lastChunk_ && lastKey_ == key) return lastChunk_;
        return lookup(key);
    }
    // The chunk to write into, created when a tile is to be stored (null otherwise).
    Chunk* chunkForWrite(ChunkCoord cc, bool create, bool emptyCells = true);
    // The chunks around `cc` whose bits are set in `around` take a new look stamp; bit
    // (dy + 1) * 3 + (dx + 1) stands for the chunk at (cc.x + dx, cc.y + dy).
    void touchNeighbourChunks(ChunkCoord cc, std::uint16_t around) const;
    // The same on every layer this one shapes, for the changes of chunk `ch` since it last
    // settled.
    void touchShapedLayers(const Chunk& ch) const;
    // Sets the cells lx0..lx1, ly0..ly1 of the chunk; whether any of them changed.
    static bool fillChunk(Chunk& ch, int lx0, int lx1, int ly0, int ly1, const TileAsset* tile, bool fresh);
    // Every chunk, rows of chunks from the lowest y, within a row from the lowest x; kept
    // until a chunk is added or dropped, so save walks do not sort again.
    const std::vector<const Chunk*>& chunksInRowOrder() const;

    // Chunks come from a pool shared by every layer of the process (layers of the old scene
    // hand theirs to the next one), so filling a new level's world costs no fresh memory;
    // an open-addressing table maps chunk keys to them.
    struct Slot {
        std::uint64_t key = 0;
        Chunk* chunk = nullptr;  // null: empty slot
    };
    // A chunk from the pool for `cc`; its cells are left as they were only for a caller that
    // writes every one of them at once.
    Chunk& newChunk(ChunkCoord cc, bool emptyCells = true);
    void insertSlot(std::uint64_t key, Chunk* chunk);
    void releaseChunks();

    std::vector<Chunk*> chunks_;
    mutable std::vector<const Chunk*> rowOrder_;
    mutable bool rowOrderValid_ = false;
    std::array<Chunk*, nearSide * nearSide> near_{};
    std::vector<Slot> slots_;  // chunks outside the near array
    // Fills and walks touch the same chunk many times in a row.
    mutable Chunk* lastChunk_ = nullptr;
    mutable std::uint64_t lastKey_ = 0;
    ChangeWatcher* watcher_ = nullptr;
    // Chunks written since the layer last settled (each once).
    mutable std::vector<Chunk*> pending_;
    // Set by every change, settled into a fresh stamp when the version is asked for.
    mutable std::uint32_t changed_ = 0;
    mutable std::uint64_t version_ = 0;
    // Stamps for layers and chunks, from one counter of the process: they only grow.
    static std::uint64_t nextStamp();
};

// Links the ground layers (bottom first; their grounds meet at their edges) and the layer
// whose things cast shadows onto them, both ways.
void linkGroundLayers(std::span<CellLayer* const> grounds, CellLayer* shadows);

}  // namespace engine

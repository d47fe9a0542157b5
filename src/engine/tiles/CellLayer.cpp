/*
 * Stores a tile layer as square chunks borrowed from a process-wide pool, found through a direct
 * array near the origin and a hash table farther out. A bulk fill writes cells straight into the
 * chunks and queues each changed chunk once. Settling that queue later recounts the chunks, gives
 * them new version stamps, and compares them with remembered cells to find which neighbouring
 * chunks or linked layers must look different. Clearing or destroying a layer hands its chunks
 * back to the pool with their old contents, so a chunk's state has to be reset when it is taken
 * again.
 */
#include "engine/tiles/CellLayer.h"

#include <atomic>
#include <limits>

namespace engine {

namespace {

// The mask must be a power of two minus one. The slot comes from bit 32 of the product upward,
// where the low bits of the key have been mixed in.
std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Free chunks of every layer of the process. Chunks are made in blocks and never given back
// to the system: a level's worth stays ready for the next scene. A chunk is emptied when it is
// taken, not when it is given back: clearing a level costs nothing per cell, and the cells a
// new level writes are then the ones just emptied, still in the processor's cache.
class ChunkPool {
public:
    static ChunkPool& shared() {
        static ChunkPool pool;
        return pool;
    }
    CellLayer::Chunk* take() {
        if (free_.empty()) {
            constexpr std::size_t blockSize = 32;
            blocks_.push_back(std::make_unique<CellLayer::Chunk[]>(blockSize));
            // Pushed from last to first, so that take(), which pops from the back, hands out a new
            // block in ascending address order.
            for (std::size_t i = 0; i < blockSize; ++i) free_.push_back(&blocks_.back()[blockSize - 1 - i]);
        }
        CellLayer::Chunk* ch = free_.back();
        free_.pop_back();
        return ch;
    }
    void give(CellLayer::Chunk* ch) { free_.push_back(ch); }

private:
    // Growing this vector moves only the owning pointers, so chunk addresses held by layers stay
    // valid.
    std::vector<std::unique_ptr<CellLayer::Chunk[]>> blocks_;
    std::vector<CellLayer::Chunk*> free_;
};

}  // namespace

// Stamps are unique across all layers and start at 1, which leaves 0 for a chunk that was never
// settled. Only uniqueness matters here, so relaxed ordering is enough.
std::uint64_t CellLayer::nextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CellLayer::Chunk::settleNow() const {
    // Four sums, so the count is not one long chain of dependent additions.
    int n[4] = {};
    // Steps by four, so the number of cells in a chunk must be a multiple of four.
    for (std::size_t i = 0; i < cells.size(); i += 4)
        for (std::size_t k = 0; k < 4; ++k) n[k] += cells[i + k] != nullptr;
    count_ = n[0] + n[1] + n[2] + n[3];
    version_ = nextStamp();
    // Lets the next write queue this chunk again.
    changed_ = 0;
}

CellLayer::~CellLayer() { releaseChunks(); }

// Every container that points at chunks is emptied together: once given back, a chunk may be taken
// by another layer, and a pointer left here would reach that layer's cells.
void CellLayer::releaseChunks() {
    for (Chunk* ch : chunks_) ChunkPool::shared().give(ch);
    chunks_.clear();
    pending_.clear();
    rowOrder_.clear();
    rowOrderValid_ = false;
    near_.fill(nullptr);
    slots_.clear();
    lastChunk_ = nullptr;
}

// Probes linearly from the key's slot. An empty slot proves the key absent, because slots are
// never freed one by one, and the table is kept roomy enough that an empty one exists. A hit is
// remembered as the last chunk; a miss leaves that memory alone.
CellLayer::Chunk* CellLayer::lookup(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.chunk) return nullptr;
        if (slot.key == key) {
            lastKey_ = key;
            lastChunk_ = slot.chunk;
            return slot.chunk;
        }
    }
}

// Does not look for duplicates: the key must be absent and the table must have a free slot.
void CellLayer::insertSlot(std::uint64_t key, Chunk* chunk) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(key, mask);
    while (slots_[i].chunk) i = (i + 1) & mask;
    slots_[i] = {key, chunk};
}

// With emptyCells false the cells still hold what the chunk's previous user left, so the caller
// must overwrite all of them.
CellLayer::Chunk& CellLayer::newChunk(ChunkCoord cc, bool emptyCells) {
    Chunk& ch = *ChunkPool::shared().take();
    if (emptyCells) ch.cells.fill(nullptr);
    ch.coord = cc;
    ch.layer_ = this;
    ch.ringKnown_ = false;
    ch.seen_.clear();
    ch.changed_ = 0;
    ch.count_ = 0;
    ch.version_ = 0;
    ch.lookVersion_ = 0;
    chunks_.push_back(&ch);
    rowOrderValid_ = false;
    // Near chunks live only in the array and never enter the hash table.
    if (const int near = nearIndex(cc); near >= 0) {
        near_[near] = &ch;
        return ch;
    }
    // Keep the table of far chunks at most half full.
    const std::size_t far = chunks_.size();
    // The size counts near chunks and the new one as well, which errs on the roomy side. With far
    // chunks only, 64 slots serve 32 chunks and the 33rd doubles them to 128.
    if (slots_.size() < 2 * far) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        for (const Slot& s : old)
            if (s.chunk) insertSlot(s.key, s.chunk);
    }
    insertSlot(keyOf(cc), &ch);
    return ch;
}

const CellLayer::Chunk* CellLayer::chunkAt(ChunkCoord cc) const { return findChunk(cc); }

// Returns null only when the chunk does not exist and create is false.
CellLayer::Chunk* CellLayer::chunkForWrite(ChunkCoord cc, bool create, bool emptyCells) {
    if (Chunk* ch = findChunk(cc)) return ch;
    if (!create) return nullptr;  // clearing an empty cell allocates nothing
    Chunk* ch = &newChunk(cc, emptyCells);
    if (nearIndex(cc) < 0) {
        lastKey_ = keyOf(cc);
        lastChunk_ = ch;
    }
    return ch;
}

namespace {

bool looksAtNeighbours(const TileAsset* t) { return t && t->looksAtNeighbours(); }

// The neighbour chunks (as fill's bits) that a cell at lx, ly of a chunk borders.
std::uint16_t bordersOf(int lx, int ly) {
    // A cell inside the chunk gives 0, an edge cell one bit and a corner cell three: at (0, 0)
    // bits 0, 1 and 3 are set, which makes 11.
    constexpr int last = CellLayer::chunkMask;
    const int dx0 = lx == 0 ? -1 : 0, dx1 = lx == last ? 1 : 0;
    const int dy0 = ly == 0 ? -1 : 0, dy1 = ly == last ? 1 : 0;
    std::uint16_t bits = 0;
    for (int dy = dy0; dy <= dy1; ++dy)
        for (int dx = dx0; dx <= dx1; ++dx)
            if (dx != 0 || dy != 0) bits |= static_cast<std::uint16_t>(1u << ((dy + 1) * 3 + (dx + 1)));
    return bits;
}

}  // namespace

// Tells whether any cell got a different tile, so that a fill which changes nothing does not queue
// the chunk. The bounds are chunk-local and inclusive.
bool CellLayer::fillChunk(Chunk& ch, int lx0, int lx1, int ly0, int ly1, const TileAsset* tile, bool fresh) {
    const auto width = static_cast<std::size_t>(lx1 - lx0 + 1);
    if (fresh) {
        // A chunk made for this fill holds nothing yet: every cell changes.
        for (int ly = ly0; ly <= ly1; ++ly) std::fill_n(&ch.cells[ly * chunkSize + lx0], width, tile);
        return true;
    }
    bool changed = false;
    for (int ly = ly0; ly <= ly1; ++ly) {
        const TileAsset** row = &ch.cells[ly * chunkSize];
        for (int lx = lx0; lx <= lx1; ++lx) {
            changed |= row[lx] != tile;
            row[lx] = tile;
        }
    }
    return changed;
}

void CellLayer::fill(CellRect rect, const TileAsset* tile) {
    if (rect.empty()) return;
    if (watcher_) {
        // The watcher hears of each cell, as from cell-by-cell writes.
        for (std::int32_t y = rect.min.y; y <= rect.max.y; ++y)
            for (std::int32_t x = rect.min.x; x <= rect.max.x; ++x) set({x, y, 0}, tile);
        return;
    }
    const ChunkCoord lo = chunkOf(rect.min), hi = chunkOf(rect.max);
    for (std::int32_t cy = lo.y; cy <= hi.y; ++cy) {
        // Only the first and last chunk of a row or column are cut; those between are covered from
        // 0 to chunkMask. The mask also suits negative cells: x = -1 gives chunkMask, the last
        // column of chunk -1.
        const int ly0 = cy == lo.y ? rect.min.y & chunkMask : 0;
        const int ly1 = cy == hi.y ? rect.max.y & chunkMask : chunkMask;
        for (std::int32_t cx = lo.x; cx <= hi.x; ++cx) {
            const int lx0 = cx == lo.x ? rect.min.x & chunkMask : 0;
            const int lx1 = cx == hi.x ? rect.max.x & chunkMask : chunkMask;
            const ChunkCoord cc{cx, cy};
            Chunk* ch = findChunk(cc);
            const bool fresh = !ch;
            if (!ch) {
                if (!tile) continue;  // clearing cells that hold nothing allocates nothing
                // A chunk the fill covers whole needs no emptying first.
                const bool whole = lx0 == 0 && ly0 == 0 && lx1 == chunkMask && ly1 == chunkMask;
                ch = chunkForWrite(cc, true, !whole);
            }
            // fillChunk stands first so that the cells are written even when the chunk is already
            // queued; the changed_ test then keeps it in pending_ only once.
            if (fillChunk(*ch, lx0, lx1, ly0, ly1, tile, fresh) && !ch->changed_) markWritten(*ch);
        }
    }
}

void CellLayer::markWritten(Chunk& ch) {
    ch.changed_ = 1;
    changed_ = 1;
    pending_.push_back(&ch);
}

// Compares each queued chunk with its state at the previous settling, so only the net change
// counts: a border cell set to another tile and back in between touches no neighbour.
void CellLayer::settlePendingNow() const {
    for (Chunk* ch : pending_) {
        ch->settleNow();
        if (!ch->ringKnown_) {
            ch->ring_.fill(nullptr);  // a chunk taken from the pool held nothing before
            ch->ringKnown_ = true;
        }
        std::uint16_t around = 0;
        for (std::size_t k = 0; k < ringCells.size(); ++k) {
            const TileAsset* now = ch->cells[ringCells[k]];
            const TileAsset*& was = ch->ring_[k];
            if (now == was) continue;
            // The old tile counts as much as the new one, since removing such a tile also alters
            // what its neighbours see.
            if (looksAtNeighbours(now) || looksAtNeighbours(was))
                around |= bordersOf(ringCells[k] & chunkMask, ringCells[k] >> chunkBits);
            was = now;
        }
        if (around) touchNeighbourChunks(ch->coord, around);
        if (!shapedLayers.empty()) touchShapedLayers(*ch);
    }
    pending_.clear();
}

void CellLayer::touchShapedLayers(const Chunk& ch) const {
    if (ch.seen_.empty()) ch.seen_.assign(cellsPerChunk, nullptr);  // new, or from the pool
    // The chunks of each shaped layer that hold a cell beside (or on) a changed cell whose
    // tile shapes them; bit (dy + 1) * 3 + (dx + 1) for the chunk at (dx, dy) from this one.
    constexpr std::size_t most = 4;
    std::array<std::uint16_t, most> touched{};
    std::array<bool, most> near{};
    const std::size_t layers = std::min(shapedLayers.size(), most);
    // Finds out which linked layers have any chunk in the surrounding 3 by 3, to spare the nine
    // cell reads per changed cell for the others.
    for (std::size_t k = 0; k < layers; ++k)
        for (int dy = -1; dy <= 1 && !near[k]; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shapedLayers[k]->findChunk({ch.coord.x + dx, ch.coord.y + dy})) {
                    near[k] = true;
                    break;
                }
    const int baseX = ch.coord.x * chunkSize, baseY = ch.coord.y * chunkSize;
    for (int i = 0; i < cellsPerChunk; ++i) {
        const TileAsset* now = ch.cells[static_cast<std::size_t>(i)];
        const TileAsset*& was = ch.seen_[static_cast<std::size_t>(i)];
        if (now == was) continue;
        const bool shapes = (now && now->shapesOtherLayers()) || (was && was->shapesOtherLayers());
        // Updated before the skip below, so the remembered copy also follows tiles that shape
        // nothing.
        was = now;
        if (!shapes) continue;
        const int lx = i & chunkMask, ly = i >> chunkBits;
        for (std::size_t k = 0; k < layers; ++k) {
            if (!near[k]) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!shapedLayers[k]->get({baseX + lx + dx, baseY + ly + dy, 0})) continue;
                    // 0, 1 or 2 for the chunk before, this one or the one after. With lx = 0, dx =
                    // -1 and a row inside the chunk, cx is 0 and cy is 1, so bit 3 marks the chunk
                    // to the left.
                    const int cx = (lx + dx) < 0 ? 0 : (lx + dx) > chunkMask ? 2 : 1;
                    const int cy = (ly + dy) < 0 ? 0 : (ly + dy) > chunkMask ? 2 : 1;
                    touched[k] |= static_cast<std::uint16_t>(1u << (cy * 3 + cx));
                }
        }
    }
    for (std::size_t k = 0; k < layers; ++k)
        if (touched[k]) shapedLayers[k]->touchNeighbourChunks(ch.coord, touched[k]);
}

// Each ground layer shapes all the others, and the shadow layer shapes every ground: for grounds A
// and B, A lists B, B lists A and the shadows list both. shapedLayers is appended to, not
// replaced, so link a set of layers once.
void linkGroundLayers(std::span<CellLayer* const> grounds, CellLayer* shadows) {
    for (CellLayer* g : grounds) {
        g->groundLayers.assign(grounds.begin(), grounds.end());
        g->shadowLayer = shadows;
        for (CellLayer* other : grounds)
            if (other != g) g->shapedLayers.push_back(other);
        if (shadows) shadows->shapedLayers.push_back(g);
    }
}

// Stamps lookVersion_ and leaves version_ alone, as the cells themselves did not change. Bit 4
// stands for the chunk at cc itself.
void CellLayer::touchNeighbourChunks(ChunkCoord cc, std::uint16_t around) const {
    // findChunk may move the last-chunk memory, so it is put back afterwards for whoever was
    // working in that chunk.
    Chunk* keepChunk = lastChunk_;
    const std::uint64_t keepKey = lastKey_;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (around & (1u << ((dy + 1) * 3 + (dx + 1))))
                if (Chunk* ch = findChunk({cc.x + dx, cc.y + dy})) ch->lookVersion_ = nextStamp();
    lastChunk_ = keepChunk;
    lastKey_ = keepKey;
}

void CellLayer::clearAll() {
    if (watcher_) {
        // The cells are copied out first, so the walk is over before the watcher runs. It is told
        // while the layer still holds its tiles.
        std::vector<std::pair<CellCoord, const TileAsset*>> held;
        forEachInOrder([&](CellCoord c, const TileAsset* t) { held.push_back({c, t}); });
        for (const auto& [c, t] : held) watcher_->cellChanged(*this, c, t, nullptr);
    }
    changed_ = 1;
    releaseChunks();
    // What this layer held shaped the linked layers' pictures everywhere.
    for (const CellLayer* other : shapedLayers)
        for (const Chunk* ch : other->chunks_) ch->lookVersion_ = nextStamp();
}

int CellLayer::tileCount() const {
    int n = 0;
    forEachChunk([&](const Chunk& ch) { n += ch.count(); });
    return n;
}

// Gives the tight box around the tiles, not around the chunks, so a chunk whose tiles were all
// cleared does not widen it. Without tiles the result stays marked empty, with min and max at
// zero.
CellBounds CellLayer::cellBounds() const {
    CellBounds b;
    int minX = std::numeric_limits<int>::max(), minY = minX;
    int maxX = std::numeric_limits<int>::min(), maxY = maxX;
    forEachChunk([&](const Chunk& ch) {
        if (ch.count() == 0) return;
        const int baseX = ch.coord.x * chunkSize, baseY = ch.coord.y * chunkSize;
        // Whole chunks inside the box found so far cannot widen it.
        if (!b.empty && baseX >= minX && baseX + chunkMask <= maxX && baseY >= minY && baseY + chunkMask <= maxY)
            return;
        for (int ly = 0; ly < chunkSize; ++ly)
            for (int lx = 0; lx < chunkSize; ++lx) {
                if (!ch.at(lx, ly)) continue;
                minX = std::min(minX, baseX + lx), maxX = std::max(maxX, baseX + lx);
                minY = std::min(minY, baseY + ly), maxY = std::max(maxY, baseY + ly);
                b.empty = false;
            }
    });
    if (!b.empty) {
        b.min = {minX, minY, 0};
        b.max = {maxX, maxY, 0};
    }
    return b;
}

// Sorts by y, then x, and keeps the result until a chunk is added or all are released. The
// returned reference is to that kept list, so its contents change with the next rebuild.
const std::vector<const CellLayer::Chunk*>& CellLayer::chunksInRowOrder() const {
    if (rowOrderValid_) return rowOrder_;
    rowOrder_.assign(chunks_.begin(), chunks_.end());
    std::sort(rowOrder_.begin(), rowOrder_.end(), [](const Chunk* a, const Chunk* b) {
        return a->coord.y != b->coord.y ? a->coord.y < b->coord.y : a->coord.x < b->coord.x;
    });
    rowOrderValid_ = true;
    return rowOrder_;
}

}  // namespace engine

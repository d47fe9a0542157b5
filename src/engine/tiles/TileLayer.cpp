/*
 * Finds, creates and releases the chunks of a layer. A chunk comes from a process-wide pool and is
 * listed in chunks_, and also in near_ when nearIndex gives it a place there, otherwise in the
 * open-addressed slots_ table. These lists and the last-chunk cache hold bare pointers to pooled
 * memory, so releaseChunks has to empty them together. Change stamps come from one counter shared
 * by all layers.
 */
#include "engine/tiles/TileLayer.h"

#include <atomic>
#include <limits>

namespace engine {

namespace {

// keyOf puts x in the high half of the key, which the low 32 bits of the product ignore. Shifting
// those out keeps chunks that differ only in x from sharing one slot. The mask needs a
// power-of-two table.
std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Free chunks of every layer of the process. Chunks are made in blocks and never given back
// to the system: a level's worth stays ready for the next scene.
class ChunkPool {
public:
    static ChunkPool& shared() {
        static ChunkPool pool;
        return pool;
    }
    TileLayer::Chunk* take() {
        if (free_.empty()) {
            constexpr std::size_t blockSize = 32;
            blocks_.push_back(std::make_unique<TileLayer::Chunk[]>(blockSize));
            // Pushed last to first, so pop_back hands out chunk 0 of the block first and chunk 31
            // last. Growing blocks_ moves the owning pointers, not the chunks.
            for (std::size_t i = 0; i < blockSize; ++i) free_.push_back(&blocks_.back()[blockSize - 1 - i]);
        }
        TileLayer::Chunk* ch = free_.back();
        free_.pop_back();
        return ch;
    }
    // Resetting here lets take hand out a chunk with nothing left from its former layer.
    void give(TileLayer::Chunk* ch) {
        *ch = TileLayer::Chunk{};
        free_.push_back(ch);
    }

private:
    std::vector<std::unique_ptr<TileLayer::Chunk[]>> blocks_;
    std::vector<TileLayer::Chunk*> free_;
};

}  // namespace

std::uint64_t TileLayer::nextStamp() {
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the old value, so the first stamp is 1. Relaxed order is enough for
    // numbers that only have to be unique.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TileLayer::Chunk::settleNow() const {
    // Four sums, so the count is not one long chain of dependent additions.
    int n[4] = {};
    for (std::size_t i = 0; i < cells.size(); i += 4)
        for (std::size_t k = 0; k < 4; ++k) n[k] += cells[i + k] != nullptr;
    count_ = n[0] + n[1] + n[2] + n[3];
    version_ = nextStamp();
    changed_ = 0;
}

TileLayer::~TileLayer() { releaseChunks(); }

void TileLayer::releaseChunks() {
    for (Chunk* ch : chunks_) ChunkPool::shared().give(ch);
    chunks_.clear();
    rowOrder_.clear();
    rowOrderValid_ = false;
    near_.fill(nullptr);
    slots_.clear();
    lastChunk_ = nullptr;
}

// Probes from the key's home slot, wrapping at the end. An empty slot proves the key absent
// because releaseChunks drops the table whole and leaves no holes in a run. Only a hit changes the
// cache.
TileLayer::Chunk* TileLayer::lookup(std::uint64_t key) const {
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

// Does not check for the key: the caller must know it is missing and that a slot is free, or the
// search would not end.
void TileLayer::insertSlot(std::uint64_t key, Chunk* chunk) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(key, mask);
    while (slots_[i].chunk) i = (i + 1) & mask;
    slots_[i] = {key, chunk};
}

TileLayer::Chunk& TileLayer::newChunk(ChunkCoord cc) {
    Chunk& ch = *ChunkPool::shared().take();
    ch.coord = cc;
    chunks_.push_back(&ch);
    rowOrderValid_ = false;
    if (const int near = nearIndex(cc); near >= 0) {
        near_[near] = &ch;
        return ch;
    }
    // Keep the table of far chunks at most half full.
    const std::size_t far = chunks_.size();
    // With 64 slots the 33rd chunk needs 66, so the table doubles to 128. Near chunks are counted
    // too, which only makes it grow sooner. All entries are inserted again because the mask
    // changes.
    if (slots_.size() < 2 * far) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        for (const Slot& s : old)
            if (s.chunk) insertSlot(s.key, s.chunk);
    }
    insertSlot(keyOf(cc), &ch);
    return ch;
}

const TileLayer::Chunk* TileLayer::chunkAt(ChunkCoord cc) const { return findChunk(cc); }

TileLayer::Chunk* TileLayer::chunkForWrite(ChunkCoord cc, bool create) {
    if (Chunk* ch = findChunk(cc)) return ch;
    if (!create) return nullptr;  // clearing an empty cell allocates nothing
    Chunk* ch = &newChunk(cc);
    if (nearIndex(cc) < 0) {
        lastKey_ = keyOf(cc);
        lastChunk_ = ch;
    }
    return ch;
}

// Stamps the other chunks that hold one of the eight cells around this one. Cell (15, 15) reaches
// chunks (1, 0), (0, 1) and (1, 1); cell (5, 5) reaches none. Missing chunks are not created.
void TileLayer::touchNeighbours(std::int32_t x, std::int32_t y) {
    const CellCoord c{x, y, 0};
    const ChunkCoord own = chunkOf(c);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const ChunkCoord n = chunkOf({c.x + dx, c.y + dy, 0});
            if (n == own) continue;
            // The cache is kept for the chunk being filled.
            Chunk* keepChunk = lastChunk_;
            const std::uint64_t keepKey = lastKey_;
            if (Chunk* ch = findChunk(n)) ch->lookVersion_ = nextStamp();
            lastChunk_ = keepChunk;
            lastKey_ = keepKey;
        }
}

void TileLayer::clearAll() {
    changed_ = 1;
    releaseChunks();
}

int TileLayer::tileCount() const {
    int n = 0;
    forEachChunk([&](const Chunk& ch) { n += ch.count(); });
    return n;
}



CellBounds TileLayer::cellBounds() const {
    CellBounds b;
    int minX = std::numeric_limits<int>::max(), minY = minX;
    int maxX = std::numeric_limits<int>::min(), maxY = maxX;
    forEachChunk([&](const Chunk& ch) {
        // A chunk can exist without a tile in it and must not widen the box.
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

// Sorts only after chunks were added or released. The returned list is the cached one, so a later
// call may refill it under a caller that still holds the reference.
const std::vector<const TileLayer::Chunk*>& TileLayer::chunksInRowOrder() const {
    if (rowOrderValid_) return rowOrder_;
    rowOrder_.assign(chunks_.begin(), chunks_.end());
    std::sort(rowOrder_.begin(), rowOrder_.end(), [](const Chunk* a, const Chunk* b) {
        return a->coord.y != b->coord.y ? a->coord.y < b->coord.y : a->coord.x < b->coord.x;
    });
    rowOrderValid_ = true;
    return rowOrder_;
}

}  // namespace engine

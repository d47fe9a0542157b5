#include "engine/tiles/TileLayer.h"

#include <limits>

namespace engine {

TileLayer::Chunk* TileLayer::findChunk(ChunkCoord cc) const {
    const std::uint64_t key = keyOf(cc);
    if (lastChunk_ && lastKey_ == key) return lastChunk_;
    auto it = chunks_.find(key);
    if (it == chunks_.end()) return nullptr;
    lastKey_ = key;
    lastChunk_ = const_cast<Chunk*>(&it->second);
    return lastChunk_;
}

const TileLayer::Chunk* TileLayer::chunkAt(ChunkCoord cc) const { return findChunk(cc); }

const TileAsset* TileLayer::get(CellCoord c) const {
    const Chunk* ch = findChunk(chunkOf(c));
    return ch ? ch->cells[(c.y & chunkMask) * chunkSize + (c.x & chunkMask)] : nullptr;
}

void TileLayer::set(CellCoord c, const TileAsset* tile) {
    const ChunkCoord cc = chunkOf(c);
    Chunk* ch = findChunk(cc);
    if (!ch) {
        if (!tile) return;  // clearing an empty cell allocates nothing
        const std::uint64_t key = keyOf(cc);
        ch = &chunks_[key];
        ch->coord = cc;
        lastKey_ = key;
        lastChunk_ = ch;
    }
    const TileAsset*& cell = ch->cells[(c.y & chunkMask) * chunkSize + (c.x & chunkMask)];
    if (cell == tile) return;
    if (!cell) ++ch->count, ++tileCount_;
    if (!tile) --ch->count, --tileCount_;
    cell = tile;
    ++ch->version;
    ++ch->lookVersion;
    ++version_;
    const int lx = c.x & chunkMask, ly = c.y & chunkMask;
    if (lx == 0 || ly == 0 || lx == chunkMask || ly == chunkMask) touchNeighbours(c);
}

void TileLayer::touchNeighbours(CellCoord c) {
    const ChunkCoord own = chunkOf(c);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const ChunkCoord n = chunkOf({c.x + dx, c.y + dy, 0});
            if (n == own) continue;
            if (Chunk* ch = findChunk(n)) ++ch->lookVersion;
        }
}

void TileLayer::clearAll() {
    chunks_.clear();
    lastChunk_ = nullptr;
    tileCount_ = 0;
    ++version_;
}

CellBounds TileLayer::cellBounds() const {
    CellBounds b;
    int minX = std::numeric_limits<int>::max(), minY = minX;
    int maxX = std::numeric_limits<int>::min(), maxY = maxX;
    for (auto& [key, ch] : chunks_) {
        if (ch.count == 0) continue;
        const int baseX = ch.coord.x * chunkSize, baseY = ch.coord.y * chunkSize;
        // Whole chunks inside the box found so far cannot widen it.
        if (!b.empty && baseX >= minX && baseX + chunkMask <= maxX && baseY >= minY && baseY + chunkMask <= maxY)
            continue;
        for (int ly = 0; ly < chunkSize; ++ly)
            for (int lx = 0; lx < chunkSize; ++lx) {
                if (!ch.at(lx, ly)) continue;
                minX = std::min(minX, baseX + lx), maxX = std::max(maxX, baseX + lx);
                minY = std::min(minY, baseY + ly), maxY = std::max(maxY, baseY + ly);
                b.empty = false;
            }
    }
    if (!b.empty) {
        b.min = {minX, minY, 0};
        b.max = {maxX, maxY, 0};
    }
    return b;
}

std::vector<const TileLayer::Chunk*> TileLayer::chunksInRowOrder() const {
    std::vector<const Chunk*> order;
    order.reserve(chunks_.size());
    for (auto& [key, ch] : chunks_)
        if (ch.count > 0) order.push_back(&ch);
    std::sort(order.begin(), order.end(), [](const Chunk* a, const Chunk* b) {
        return a->coord.y != b->coord.y ? a->coord.y < b->coord.y : a->coord.x < b->coord.x;
    });
    return order;
}

}  // namespace engine

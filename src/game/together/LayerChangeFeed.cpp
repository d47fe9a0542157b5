/*
 * Compares the tile layers with a private copy of their chunks and reports the cells that differ.
 * Both entry points run through look(): snapshot() passes no list, so the copy is refreshed
 * silently, while collect() passes one to append to. Version stamps decide how deep a look goes,
 * first for the layer and then for each chunk. Without a snapshot() before the first collect(),
 * tiles already laid are reported as changes.
 */
#include "game/together/LayerChangeFeed.h"

#include <algorithm>

#include "game/together/TogetherRules.h"

namespace game::together {

LayerChangeFeed::LayerChangeFeed(const LevelLayers& layers) : layers_(layers) {}

// The inner casts to uint32_t keep a negative y from sign-extending over x's half: (-1, 2) gives
// 0xFFFFFFFF00000002, which look() splits back into the same pair.
std::uint64_t LayerChangeFeed::keyOf(engine::CellLayer::ChunkCoord c) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) | static_cast<std::uint32_t>(c.y);
}

void LayerChangeFeed::snapshot() {
    for (int l = 0; l < tileLayerCount; ++l) {
        shadows_[l].clear();
        // Without this reset, a layer whose version has not moved would return early from look()
        // and leave its emptied copy unfilled.
        layerVersions_[l] = 0;
        look(l, nullptr);
    }
}

void LayerChangeFeed::collect(std::vector<net::CellValue>& out) {
    for (int l = 0; l < tileLayerCount; ++l) look(l, &out);
}

void LayerChangeFeed::look(int l, std::vector<net::CellValue>* out) {
    const engine::CellLayer* layer = layers_[l];
    if (!layer) return;
    const std::uint64_t version = layer->version();
    if (version == layerVersions_[l]) return;
    layerVersions_[l] = version;
    const std::uint64_t thisLook = ++looks_;
    Shadows& shadows = shadows_[l];
    // Entries before this index came from earlier layers or from the caller, and the sort below
    // must not mix them in.
    const std::size_t first = out ? out->size() : 0;
    auto code = [&](const engine::TileAsset* tile) {
        if (!tile) return net::emptyTile;
        auto [it, fresh] = codes_.try_emplace(tile, 0);
        if (fresh) it->second = codeOfTile(tile);
        return it->second;
    };
    auto emit = [&](engine::CellLayer::ChunkCoord cc, int i, const engine::TileAsset* now) {
        if (!out) return;
        const std::int32_t x = cc.x * engine::CellLayer::chunkSize + (i & engine::CellLayer::chunkMask);
        const std::int32_t y = cc.y * engine::CellLayer::chunkSize + (i >> engine::CellLayer::chunkBits);
        out->push_back({static_cast<std::uint8_t>(l), code(now), x, y});
    };
    layer->forEachChunk([&](const engine::CellLayer::Chunk& chunk) {
        Shadow& shadow = shadows[keyOf(chunk.coord)];
        // Marks the chunk as present; a shadow without this look's number after the loop belongs
        // to a chunk that has gone.
        shadow.seen = thisLook;
        if (shadow.version == chunk.version()) return;
        shadow.version = chunk.version();
        for (int i = 0; i < engine::CellLayer::cellsPerChunk; ++i) {
            if (shadow.cells[i] == chunk.cells[i]) continue;
            shadow.cells[i] = chunk.cells[i];
            emit(chunk.coord, i, chunk.cells[i]);
        }
    });
    // A chunk the layer no longer has (a cleared layer) holds nothing now.
    for (auto it = shadows.begin(); it != shadows.end();) {
        if (it->second.seen == thisLook) {
            ++it;
            continue;
        }
        const engine::CellLayer::ChunkCoord cc{static_cast<std::int32_t>(it->first >> 32),
                                               static_cast<std::int32_t>(it->first & 0xFFFFFFFF)};
        for (int i = 0; i < engine::CellLayer::cellsPerChunk; ++i)
            if (it->second.cells[i]) emit(cc, i, nullptr);
        it = shadows.erase(it);
    }
    // Vanished chunks come in hash order, so the sort is what fixes the order: tile 7 at (1, 1), 7
    // at (3, 0) and 5 at (9, 9) become 5, then 7 at (3, 0), then 7 at (1, 1).
    if (out)
        std::sort(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(),
                  [](const net::CellValue& a, const net::CellValue& b) {
                      if (a.tile != b.tile) return a.tile < b.tile;
                      return a.y != b.y ? a.y < b.y : a.x < b.x;
                  });
}

}  // namespace game::together

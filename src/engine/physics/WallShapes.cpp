#include "engine/physics/WallShapes.h"

#include <algorithm>

#include "engine/physics/WallOutline.h"

namespace engine {

namespace {

std::uint64_t keyOf(TileLayer::ChunkCoord cc) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cc.x)) << 32) | static_cast<std::uint32_t>(cc.y);
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

WallShapes::~WallShapes() {
    for (LayerWalls& w : layers_) drop(w);
}

void WallShapes::sync(const std::vector<TileLayer*>& layers) {
    // Only pointers are compared here: a layer that left the scene may already be freed.
    std::erase_if(layers_, [&](LayerWalls& w) {
        const bool gone = std::find(layers.begin(), layers.end(), w.layer) == layers.end();
        const bool wanted = !gone && w.layer->solid && w.layer->isActiveAndEnabled();
        if (!wanted) drop(w);
        return !wanted;
    });
    for (TileLayer* layer : layers) {
        if (!layer->solid || !layer->isActiveAndEnabled()) continue;
        auto it = std::find_if(layers_.begin(), layers_.end(), [&](const LayerWalls& w) { return w.layer == layer; });
        if (it == layers_.end()) {
            LayerWalls w;
            w.layer = layer;
            b2BodyDef def;
            def.type = b2_staticBody;
            w.body = world_.CreateBody(&def);
            layers_.push_back(std::move(w));
            it = layers_.end() - 1;
        }
        syncLayer(*it);
    }
}

WallShapes::Rim WallShapes::rimOf(const TileLayer::Chunk& chunk) {
    Rim r;
    constexpr int last = TileLayer::chunkSize - 1;
    auto blocks = [&](int lx, int ly) {
        const TileAsset* t = chunk.at(lx, ly);
        return t && t->blocks;
    };
    for (int i = 0; i < TileLayer::chunkSize; ++i) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << i);
        if (blocks(0, i)) r.left |= bit;
        if (blocks(last, i)) r.right |= bit;
        if (blocks(i, 0)) r.bottom |= bit;
        if (blocks(i, last)) r.top |= bit;
    }
    return r;
}

void WallShapes::markNeighbours(TileLayer::ChunkCoord at, Rim before, Rim after, std::vector<std::uint64_t>& out) {
    auto mark = [&](int dx, int dy) { out.push_back(keyOf({at.x + dx, at.y + dy})); };
    constexpr std::uint16_t low = 1, high = 1u << (TileLayer::chunkSize - 1);
    if (before.left != after.left) mark(-1, 0);
    if (before.right != after.right) mark(1, 0);
    if (before.bottom != after.bottom) mark(0, -1);
    if (before.top != after.top) mark(0, 1);
    // A corner cell also shapes the outline of the chunk across that corner.
    if ((before.left ^ after.left) & low) mark(-1, -1);
    if ((before.left ^ after.left) & high) mark(-1, 1);
    if ((before.right ^ after.right) & low) mark(1, -1);
    if ((before.right ^ after.right) & high) mark(1, 1);
}

void WallShapes::syncLayer(LayerWalls& w) {
    const TileLayer& layer = *w.layer;
    if (w.built && layer.version() == w.seenVersion) return;
    // Chunk versions are stamps that only grow, even across clearing the layer, so a chunk
    // whose stamp is the one we built from still holds the same tiles. A chunk whose rim
    // changed also changes the outline of the neighbours beside it.
    std::vector<std::uint64_t> dirty;
    for (auto& [key, ch] : w.chunks) ch.seen = false;
    layer.forEachChunk([&](const TileLayer::Chunk& ch) {
        auto it = w.chunks.find(keyOf(ch.coord));
        if (it != w.chunks.end()) it->second.seen = true;
        if (it == w.chunks.end() || it->second.version != ch.version) {
            const Rim before = it == w.chunks.end() ? Rim{} : it->second.rim;
            markNeighbours(ch.coord, before, rimOf(ch), dirty);
            dirty.push_back(keyOf(ch.coord));
        }
    });
    for (auto it = w.chunks.begin(); it != w.chunks.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        const auto key = it->first;
        markNeighbours({static_cast<std::int32_t>(key >> 32), static_cast<std::int32_t>(key & 0xffffffffu)},
                       it->second.rim, Rim{}, dirty);
        clear(w, it->second);
        it = w.chunks.erase(it);
    }
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    for (std::uint64_t key : dirty) {
        const TileLayer::Chunk* ch =
            layer.chunkAt({static_cast<std::int32_t>(key >> 32), static_cast<std::int32_t>(key & 0xffffffffu)});
        if (!ch) continue;
        build(w, *ch, w.chunks[key]);
    }
    w.seenVersion = layer.version();
    w.built = true;
}

void WallShapes::build(LayerWalls& w, const TileLayer::Chunk& chunk, ChunkWalls& out) {
    clear(w, out);
    out.version = chunk.version;
    out.rim = rimOf(chunk);
    out.seen = true;
    ++chunkBuilds_;
    std::vector<b2Vec2> pts;
    for (const WallChain& c : wallOutline(*w.layer, chunk.coord)) {
        pts.clear();
        for (Vec2 p : c.points) pts.push_back(toB2(p));
        b2ChainShape shape;
        if (c.loop)
            shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        else
            shape.CreateChain(pts.data(), static_cast<int32>(pts.size()), toB2(c.before), toB2(c.after));
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0;
        out.fixtures.push_back(w.body->CreateFixture(&def));
        out.edges += c.edgeCount();
    }
}

void WallShapes::clear(LayerWalls& w, ChunkWalls& chunk) {
    for (b2Fixture* f : chunk.fixtures) w.body->DestroyFixture(f);
    chunk.fixtures.clear();
    chunk.edges = 0;
}

void WallShapes::drop(LayerWalls& w) {
    if (w.body) world_.DestroyBody(w.body);
    w.body = nullptr;
    w.chunks.clear();
    w.built = false;
}

int WallShapes::fixtureCount() const {
    int n = 0;
    for (const LayerWalls& w : layers_)
        for (auto& [key, ch] : w.chunks) n += static_cast<int>(ch.fixtures.size());
    return n;
}

int WallShapes::edgeCount() const {
    int n = 0;
    for (const LayerWalls& w : layers_)
        for (auto& [key, ch] : w.chunks) n += ch.edges;
    return n;
}

}  // namespace engine

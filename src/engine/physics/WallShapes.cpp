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

void WallShapes::syncLayer(LayerWalls& w) {
    const TileLayer& layer = *w.layer;
    if (w.built && layer.version() == w.seenVersion) return;
    // Each cell change bumps both the layer's counter and one chunk's; only clearing the whole
    // layer bumps the layer's alone. When the chunks do not account for the layer's change,
    // the layer was cleared and refilled, and chunk counters started again from zero.
    bool restart = !w.built;
    if (!restart) {
        std::uint64_t chunkChanges = 0;
        layer.forEachChunk([&](const TileLayer::Chunk& ch) {
            auto it = w.chunks.find(keyOf(ch.coord));
            const std::uint64_t before = it == w.chunks.end() ? 0 : it->second.version;
            if (ch.version < before) restart = true;
            else chunkChanges += ch.version - before;
        });
        if (chunkChanges != layer.version() - w.seenVersion) restart = true;
    }
    if (restart) {
        for (auto& [key, ch] : w.chunks) clear(w, ch);
        w.chunks.clear();
    }
    for (auto& [key, ch] : w.chunks) ch.seen = false;
    layer.forEachChunk([&](const TileLayer::Chunk& ch) {
        ChunkWalls& cw = w.chunks[keyOf(ch.coord)];
        cw.seen = true;
        // A chunk new to us reads as versions 0, which no chunk with tiles ever has.
        if (cw.lookVersion == ch.lookVersion && cw.version == ch.version) return;
        build(w, ch, cw);
    });
    for (auto it = w.chunks.begin(); it != w.chunks.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        clear(w, it->second);
        it = w.chunks.erase(it);
    }
    w.seenVersion = layer.version();
    w.built = true;
}

void WallShapes::build(LayerWalls& w, const TileLayer::Chunk& chunk, ChunkWalls& out) {
    clear(w, out);
    out.version = chunk.version;
    out.lookVersion = chunk.lookVersion;
    ++chunkBuilds_;
    std::vector<b2Vec2> pts;
    for (const WallChain& c : wallOutline(*w.layer, chunk.coord)) {
        pts.clear();
        for (Vec2 p : c.points) pts.push_back(toB2(p));
        b2ChainShape shape;
        if (c.loop) shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        else shape.CreateChain(pts.data(), static_cast<int32>(pts.size()), toB2(c.before), toB2(c.after));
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

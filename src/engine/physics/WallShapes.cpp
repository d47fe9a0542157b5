/*
 * Turns the outlines of solid tile layers into Box2D chain fixtures and keeps both current. sync
 * first works out which chunks matter from the given areas, a result every layer shares, then
 * takes each layer through syncLayer, which rebuilds outlines whose tiles changed, and wake, which
 * adds or destroys fixtures as the areas move. That order matters, because wake looks chunks up in
 * the map syncLayer has just updated. When no layer changed, only the wake step runs.
 */
#include "engine/physics/WallShapes.h"

#include <algorithm>

namespace engine {

namespace {

// Both halves pass through uint32 so that a negative y cannot sign-extend over x: (-1, 2) becomes
// 0xFFFFFFFF00000002, and coordOf gets the same pair back.
std::uint64_t keyOf(CellLayer::ChunkCoord cc) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cc.x)) << 32) | static_cast<std::uint32_t>(cc.y);
}

CellLayer::ChunkCoord coordOf(std::uint64_t key) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xffffffffu))};
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

// The bodies are destroyed through world_, a reference, so the b2World must outlive this object.
WallShapes::~WallShapes() {
    for (LayerWalls& w : layers_) drop(w);
}

void WallShapes::sync(const std::vector<CellLayer*>& solidLayers, const std::vector<Area>& near,
                      bool layersMayHaveChanged) {
    // The wider areas also choose the wanted chunks. A chain can meet an area from one cell
    // outside it, so a margin of two always includes that chain's chunk.
    constexpr std::int32_t keepMargin = 2;
    areasMoved_ = near != wakeAreas_;
    if (areasMoved_) {
        wakeAreas_ = near;
        keepAreas_.clear();
        chunkAreas_.clear();
        for (const Area& a : near) {
            const Area k{a.x0 - keepMargin, a.y0 - keepMargin, a.x1 + keepMargin, a.y1 + keepMargin};
            keepAreas_.push_back(k);
            // The right shift rounds down, so cell -1 falls in chunk -1 and not in chunk 0, as a
            // division would have it.
            chunkAreas_.push_back({k.x0 >> CellLayer::chunkBits, k.y0 >> CellLayer::chunkBits,
                                   k.x1 >> CellLayer::chunkBits, k.y1 >> CellLayer::chunkBits});
        }
        // Bodies stay within the same chunks for many steps; the wanted set changes only then.
        if (chunkAreas_ != lastChunkAreas_) {
            wanted_.clear();
            for (const Area& a : chunkAreas_)
                for (std::int32_t cy = a.y0; cy <= a.y1; ++cy)
                    for (std::int32_t cx = a.x0; cx <= a.x1; ++cx) wanted_.push_back(keyOf({cx, cy}));
            // Areas may overlap and name a chunk twice; the list must be sorted and unique for the
            // binary searches in wake and, once copied to `awake`, in isAwake.
            std::sort(wanted_.begin(), wanted_.end());
            wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
            // Each layer compares this count with its own awakeRound to learn that its `awake`
            // list is out of date.
            ++wantedRound_;
            lastChunkAreas_.swap(chunkAreas_);
        }
    }

    if (!layersMayHaveChanged) {
        for (LayerWalls& w : layers_) wake(w);
        return;
    }
    // Only pointers are compared here: a layer that left the scene may already be freed.
    std::erase_if(layers_, [&](LayerWalls& w) {
        const bool keep = std::find(solidLayers.begin(), solidLayers.end(), w.layer) != solidLayers.end();
        // LayerWalls has no destructor of its own, so the body must be destroyed before the entry
        // is erased.
        if (!keep) drop(w);
        return !keep;
    });
    for (CellLayer* layer : solidLayers) {
        auto it = std::find_if(layers_.begin(), layers_.end(), [&](const LayerWalls& w) { return w.layer == layer; });
        if (it == layers_.end()) {
            LayerWalls w;
            w.layer = layer;
            b2BodyDef def;
            def.type = b2_staticBody;
            // A default definition puts the body at the origin, unrotated, so outline points in
            // cell coordinates are world coordinates as they stand.
            w.body = world_.CreateBody(&def);
            layers_.push_back(std::move(w));
            it = layers_.end() - 1;
        }
        syncLayer(*it);
        wake(*it);
    }
}

WallShapes::Rim WallShapes::rimOf(const CellLayer::Chunk& chunk) {
    Rim r;
    constexpr int last = CellLayer::chunkSize - 1;
    auto blocks = [&](int lx, int ly) {
        const TileAsset* t = chunk.at(lx, ly);
        return t && t->blocks;
    };
    for (int i = 0; i < CellLayer::chunkSize; ++i) {
        // One bit per cell in 16 bits limits chunkSize to 16. Corner cells count for two sides:
        // cell (0, 0) sets bit 0 of both left and bottom.
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << i);
        if (blocks(0, i)) r.left |= bit;
        if (blocks(last, i)) r.right |= bit;
        if (blocks(i, 0)) r.bottom |= bit;
        if (blocks(i, last)) r.top |= bit;
    }
    return r;
}

// Only queues keys. A marked position may have no chunk, which syncLayer checks before building.
void WallShapes::markNeighbours(CellLayer::ChunkCoord at, Rim before, Rim after, std::vector<std::uint64_t>& out) {
    auto mark = [&](int dx, int dy) { out.push_back(keyOf({at.x + dx, at.y + dy})); };
    constexpr std::uint16_t low = 1, high = 1u << (CellLayer::chunkSize - 1);
    if (before.left != after.left) mark(-1, 0);
    if (before.right != after.right) mark(1, 0);
    if (before.bottom != after.bottom) mark(0, -1);
    if (before.top != after.top) mark(0, 1);
    // A corner cell also shapes the outline of the chunk across that corner.
    if ((before.left ^ after.left) & low) mark(-1, -1);
    // The ends of left and right cover all four corners, since bottom and top share those cells. A
    // change in the highest bit of left, the upper left corner, marks the chunk at (-1, +1).
    if ((before.left ^ after.left) & high) mark(-1, 1);
    if ((before.right ^ after.right) & low) mark(1, -1);
    if ((before.right ^ after.right) & high) mark(1, 1);
}

void WallShapes::syncLayer(LayerWalls& w) {
    const CellLayer& layer = *w.layer;
    // `built` is needed beside the version, because seenVersion starts at 0 and that alone would
    // not show that nothing was built yet.
    if (w.built && layer.version() == w.seenVersion) return;
    // Chunk versions are stamps that only grow, even across clearing the layer, so a chunk
    // whose stamp is the one we built from still holds the same tiles. A chunk whose rim
    // changed also changes the outline of the neighbours beside it.
    dirty_.clear();
    for (auto& [key, ch] : w.chunks) ch.seen = false;
    layer.forEachChunk([&](const CellLayer::Chunk& ch) {
        auto it = w.chunks.find(keyOf(ch.coord));
        if (it != w.chunks.end()) it->second.seen = true;
        if (it == w.chunks.end() || it->second.version != ch.version()) {
            // A new chunk is compared with an empty rim, so neighbours are marked only where it
            // brings blocking cells to the border.
            const Rim before = it == w.chunks.end() ? Rim{} : it->second.rim;
            markNeighbours(ch.coord, before, rimOf(ch), dirty_);
            dirty_.push_back(keyOf(ch.coord));
        }
    });
    for (auto it = w.chunks.begin(); it != w.chunks.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // A chunk that is gone counts as an empty rim for its neighbours. Its fixtures go before
        // the entry is erased, as the entry holds the pointers to them.
        markNeighbours(coordOf(it->first), it->second.rim, Rim{}, dirty_);
        removeFixtures(w, it->second);
        it = w.chunks.erase(it);
        // awakeChunks holds raw pointers into this map, so it must be made again before wake uses
        // it.
        w.awakeChunksStale = true;
    }
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    // Building waits until all chunks have been compared: build stores the new version and rim,
    // and a chunk rebuilt early for a neighbour's sake would then look unchanged and never mark
    // its own neighbours.
    for (std::uint64_t key : dirty_) {
        const CellLayer::Chunk* ch = layer.chunkAt(coordOf(key));
        if (!ch) continue;
        auto [at, added] = w.chunks.try_emplace(key);
        if (added) w.awakeChunksStale = true;
        ChunkWalls& cw = at->second;
        build(w, *ch, cw);
        // build left the chunk without fixtures, and wake does not refresh it if neither the areas
        // nor the wanted set changed, so they are put back here.
        if (isAwake(w, key)) refresh(w, cw);
    }
    w.seenVersion = layer.version();
    w.built = true;
}

// Takes the fixtures from the chunks left behind, and brings those near a body up to date
// with where the bodies are now.
void WallShapes::wake(LayerWalls& w) {
    // A new wanted set needs the full comparison of old and new keys below; movement within the
    // same chunks can use the cached pointers.
    const bool changed = w.awakeRound != wantedRound_;
    if (changed) {
        for (std::uint64_t key : w.awake) {
            if (std::binary_search(wanted_.begin(), wanted_.end(), key)) continue;
            auto it = w.chunks.find(key);
            if (it != w.chunks.end()) removeFixtures(w, it->second);
        }
        for (std::uint64_t key : wanted_) {
            if (!areasMoved_ && std::binary_search(w.awake.begin(), w.awake.end(), key)) continue;
            auto it = w.chunks.find(key);
            if (it != w.chunks.end()) refresh(w, it->second);
        }
        w.awake = wanted_;
        w.awakeRound = wantedRound_;
    }
    if (changed || w.awakeChunksStale) {
        w.awakeChunks.clear();
        // Keys are listed for every wanted position, even where this layer has no chunk, so those
        // without an entry are left out.
        for (std::uint64_t key : w.awake) {
            auto it = w.chunks.find(key);
            if (it != w.chunks.end()) w.awakeChunks.push_back(&it->second);
        }
        w.awakeChunksStale = false;
    } else if (areasMoved_) {
        for (ChunkWalls* ch : w.awakeChunks) refresh(w, *ch);
    }
}

bool WallShapes::isAwake(const LayerWalls& w, std::uint64_t key) const {
    return std::binary_search(w.awake.begin(), w.awake.end(), key);
}

void WallShapes::build(LayerWalls& w, const CellLayer::Chunk& chunk, ChunkWalls& out) {
    // Must come before the fixture list is replaced, or the old fixtures would stay in the body
    // with nothing pointing to them.
    removeFixtures(w, out);
    out.version = chunk.version();
    out.rim = rimOf(chunk);
    out.seen = true;
    out.outline = wallOutline(*w.layer, chunk.coord);
    out.edges = 0;
    out.bounds.clear();
    for (const WallChain& c : out.outline) {
        out.edges += c.edgeCount();
        // Reading points[0] relies on wallOutline putting at least a start point in every chain.
        // Points are whole cell corners, so the casts drop no fraction.
        const auto x0 = static_cast<std::int32_t>(c.points[0].x), y0 = static_cast<std::int32_t>(c.points[0].y);
        Area b{x0, y0, x0, y0};
        for (Vec2 p : c.points) {
            const auto x = static_cast<std::int32_t>(p.x), y = static_cast<std::int32_t>(p.y);
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
        out.bounds.push_back(b);
    }
    // Outline, bounds and fixtures share one index per chain; null means refresh has yet to create
    // the fixture.
    out.fixtures.assign(out.outline.size(), nullptr);
    ++chunkBuilds_;
}

namespace {

// Whether a chain spanning cell corners b touches any of the cell boxes.
bool meets(const WallShapes::Area& b, const std::vector<WallShapes::Area>& areas) {
    // Cells are inclusive and bounds are corners, hence the + 1: cells 3 to 5 span corners 3 to 6,
    // so a chain at x = 6 touches and one at x = 7 does not.
    for (const WallShapes::Area& a : areas)
        if (b.x0 <= a.x1 + 1 && b.x1 >= a.x0 && b.y0 <= a.y1 + 1 && b.y1 >= a.y0) return true;
    return false;
}

}  // namespace

void WallShapes::refresh(LayerWalls& w, ChunkWalls& chunk) {
    std::vector<b2Vec2> pts;
    for (std::size_t i = 0; i < chunk.outline.size(); ++i) {
        b2Fixture*& f = chunk.fixtures[i];
        // Existing fixtures are tested against the wider areas, absent ones against the given
        // areas. With an area ending at cell 10, a chain to its right is added at corner 11 or
        // nearer and destroyed from corner 14 on.
        if (f) {
            if (!meets(chunk.bounds[i], keepAreas_)) {
                w.body->DestroyFixture(f);
                f = nullptr;
            }
            continue;
        }
        if (!meets(chunk.bounds[i], wakeAreas_)) continue;
        const WallChain& c = chunk.outline[i];
        pts.clear();
        for (Vec2 p : c.points) pts.push_back(toB2(p));
        b2ChainShape shape;
        // CreateLoop joins the last point to the first itself, which is why the outline leaves out
        // the repeated point.
        if (c.loop)
            shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        else
            shape.CreateChain(pts.data(), static_cast<int32>(pts.size()), toB2(c.before), toB2(c.after));
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0;
        // CreateFixture clones the shape, so the local chain and the reused `pts` need not outlive
        // the call.
        f = w.body->CreateFixture(&def);
    }
}

void WallShapes::removeFixtures(LayerWalls& w, ChunkWalls& chunk) {
    for (b2Fixture*& f : chunk.fixtures) {
        if (f) w.body->DestroyFixture(f);
        f = nullptr;
    }
}

void WallShapes::drop(LayerWalls& w) {
    if (w.body) world_.DestroyBody(w.body);
    w.body = nullptr;
    w.chunks.clear();
    w.awake.clear();
    w.awakeChunks.clear();
    w.built = false;
}

int WallShapes::chainCount() const {
    int n = 0;
    for (const LayerWalls& w : layers_)
        for (auto& [key, ch] : w.chunks) n += static_cast<int>(ch.outline.size());
    return n;
}

int WallShapes::edgeCount() const {
    int n = 0;
    for (const LayerWalls& w : layers_)
        for (auto& [key, ch] : w.chunks) n += ch.edges;
    return n;
}

int WallShapes::fixtureCount() const {
    int n = 0;
    for (const LayerWalls& w : layers_)
        for (auto& [key, ch] : w.chunks)
            n +=
                static_cast<int>(std::count_if(ch.fixtures.begin(), ch.fixtures.end(), [](b2Fixture* f) { return f; }));
    return n;
}

}  // namespace engine

#include "engine/render/TileChunkCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/CellPicture.h"

namespace engine {

namespace {
constexpr int CS = CellLayer::chunkSize;
constexpr int artPixels = 32;  // the tile pictures are drawn 32 pixels a side
}  // namespace

TileChunkCache::TileChunkCache(RenderDevice& device)
    : pyramid(!device.software()), device_(device), cellDraw_(device) {}

TileChunkCache::~TileChunkCache() { clear(); }

int TileChunkCache::pictureSideFor(float ppu) {
    // The chunk's size on screen in whole pixels (so it is copied without scaling), at most
    // the art's own resolution; further in, the art's pictures are scaled up.
    const float onScreen = static_cast<float>(CS) * ppu;
    return std::clamp(static_cast<int>(std::ceil(onScreen - 0.01f)), 1, CS * artPixels);
}

int TileChunkCache::pyramidSideFor(float ppu) {
    const float onScreen = static_cast<float>(CS) * ppu;
    int side = CS * artPixels;
    for (;;) {
        const int half = side / 2;  // whole pixels: every level's side is a power of two
        if (half < CS || static_cast<float>(half) < onScreen - 0.01f) break;
        side = half;
    }
    return side;
}

void TileChunkCache::beginFrame(double time) {
    time_ = time;
    ++frame_;
    stats_ = {};
}

void TileChunkCache::clear() {
    copyVertices_.clear();
    copyIndices_.clear();
    copyTexture_ = nullptr;
    for (auto& [layer, cache] : layers_)
        for (auto& [key, batch] : cache.batches) {
            dropPictures(batch);
            holdPictures(batch, false);
        }
    layers_.clear();
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    pages_.clear();
    texturePixels_ = 0;
}

bool TileChunkCache::place(ChunkBatch::Picture& p) {
    const int perRow = pageSide / p.side;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (Page& page : pages_) {
            if (page.slotSide != p.side) continue;
            auto free = std::find(page.used.begin(), page.used.end(), 0);
            if (free == page.used.end()) continue;
            *free = 1;
            const int slot = static_cast<int>(free - page.used.begin());
            p.texture = page.texture;
            p.x = slot % perRow * p.side;
            p.y = slot / perRow * p.side;
            p.paged = true;
            return true;
        }
        if (attempt > 0) break;
        SDL_Texture* tex =
            SDL_CreateTexture(device_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pageSide, pageSide);
        if (!tex) return false;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        pages_.push_back({tex, p.side, std::vector<char>(static_cast<std::size_t>(perRow) * perRow, 0)});
    }
    return false;
}

void TileChunkCache::queueCopy(const ChunkBatch::Picture& p, const SDL_Rect& to, SDL_Color tint, SDL_BlendMode mode) {
    if (copyTexture_ != p.texture || mode != copyMode_ || tint.r != copyTint_.r || tint.g != copyTint_.g ||
        tint.b != copyTint_.b || tint.a != copyTint_.a)
        flushCopies();
    copyTexture_ = p.texture, copyTint_ = tint, copyMode_ = mode;
    const float u0 = static_cast<float>(p.x) / pageSide, v0 = static_cast<float>(p.y) / pageSide;
    const float u1 = static_cast<float>(p.x + p.side) / pageSide, v1 = static_cast<float>(p.y + p.side) / pageSide;
    const float x0 = static_cast<float>(to.x), y0 = static_cast<float>(to.y);
    const float x1 = static_cast<float>(to.x + to.w), y1 = static_cast<float>(to.y + to.h);
    const int base = static_cast<int>(copyVertices_.size());
    copyVertices_.push_back({{x0, y0}, tint, {u0, v0}});
    copyVertices_.push_back({{x1, y0}, tint, {u1, v0}});
    copyVertices_.push_back({{x1, y1}, tint, {u1, v1}});
    copyVertices_.push_back({{x0, y1}, tint, {u0, v1}});
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    copyIndices_.insert(copyIndices_.end(), idx, idx + 6);
}

void TileChunkCache::flushCopies() {
    if (copyVertices_.empty()) return;
    SDL_SetTextureBlendMode(copyTexture_, copyMode_);
    SDL_RenderGeometry(device_.sdl(), copyTexture_, copyVertices_.data(), static_cast<int>(copyVertices_.size()),
                       copyIndices_.data(), static_cast<int>(copyIndices_.size()));
    device_.countDraw();
    copyVertices_.clear();
    copyIndices_.clear();
}

void TileChunkCache::dropPicture(ChunkBatch::Picture& p) {
    if (!p.texture) return;
    if (p.paged) {
        // Its place in the page is free for another picture; the page stays.
        for (Page& page : pages_)
            if (page.texture == p.texture && page.slotSide == p.side) {
                const int perRow = pageSide / p.side;
                page.used[static_cast<std::size_t>(p.y / p.side * perRow + p.x / p.side)] = 0;
            }
    } else {
        SDL_DestroyTexture(p.texture);
    }
    p.texture = nullptr;
    const std::size_t side = static_cast<std::size_t>(p.side);
    texturePixels_ -= std::min(texturePixels_, side * side);
}

void TileChunkCache::holdPictures(ChunkBatch& b, bool hold) {
    // The batch draws its chunk's pictures again whenever a size or frame is first needed, so
    // it holds every picture it names, each animated cell's frames too. A batch never built
    // names nothing. It lets go of exactly what it took, from its own list.
    SpriteAtlas& atlas = SpriteAtlas::shared();
    if (!hold) {
        if (b.held.empty()) return;
        atlas.release(b.held);
        b.held.clear();
        return;
    }
    if (!b.chunk) return;
    b.held.assign(b.sprites.begin(), b.sprites.end());
    for (const ChunkBatch::Animated& a : b.animated) b.held.insert(b.held.end(), a.frames.begin(), a.frames.end());
    atlas.hold(b.held);
}

void TileChunkCache::dropPictures(ChunkBatch& batch) {
    for (ChunkBatch::Picture& p : batch.pictures) dropPicture(p);
    batch.pictures.clear();
}

const ChunkBatch* TileChunkCache::batch(const CellLayer& layer, CellLayer::ChunkCoord cc) const {
    auto l = layers_.find(&layer);
    if (l == layers_.end()) return nullptr;
    auto b = l->second.batches.find(keyOf(cc));
    return b == l->second.batches.end() ? nullptr : &b->second;
}

namespace {

// The cells of chunk `cc` that meet the cells x0..x1, y0..y1 of the view.
ChunkBatch::Cells cellsInView(CellLayer::ChunkCoord cc, int x0, int x1, int y0, int y1) {
    const int baseX = cc.x * CS, baseY = cc.y * CS;
    const int lx0 = std::max(0, x0 - baseX), lx1 = std::min(CS - 1, x1 - baseX);
    const int ly0 = std::max(0, y0 - baseY), ly1 = std::min(CS - 1, y1 - baseY);
    ChunkBatch::Cells cells;
    if (lx0 == 0 && lx1 == CS - 1 && ly0 == 0 && ly1 == CS - 1) return cells.set();
    for (int ly = ly0; ly <= ly1; ++ly)
        for (int lx = lx0; lx <= lx1; ++lx) cells.set(static_cast<std::size_t>(ly * CS + lx));
    return cells;
}

}  // namespace

bool TileChunkCache::prepareLayers(const std::vector<const CellLayer*>& layers, Rect view) {
    draws_.clear();
    std::size_t most = 0;
    for (const CellLayer* l : layers) most = std::max(most, l->chunkCount());
    if (most == 0) return false;

    // A view edge lying exactly on a chunk border does not reach into the next chunk.
    const int x0 = static_cast<int>(std::floor(view.x)), x1 = static_cast<int>(std::ceil(view.x + view.w)) - 1;
    const int y0 = static_cast<int>(std::floor(view.y)), y1 = static_cast<int>(std::ceil(view.y + view.h)) - 1;
    const int cx0 = x0 >> CellLayer::chunkBits, cx1 = x1 >> CellLayer::chunkBits;
    const int cy0 = y0 >> CellLayer::chunkBits, cy1 = y1 >> CellLayer::chunkBits;
    const double span = (static_cast<double>(cx1) - cx0 + 1) * (static_cast<double>(cy1) - cy0 + 1);
    coords_.clear();
    // Whether every cell in view lies under an opaque one; only a walk of the view itself
    // can tell.
    bool viewCovered = span <= static_cast<double>(most);
    if (viewCovered) {
        for (int cy = cy1; cy >= cy0; --cy)
            for (int cx = cx0; cx <= cx1; ++cx) coords_.push_back({cx, cy});
    } else {
        // Zoomed far out over small layers: walk their chunks instead of the view.
        for (const CellLayer* l : layers)
            l->forEachChunk([&](const CellLayer::Chunk& ch) {
                if (ch.count() == 0) return;
                if (ch.coord.x < cx0 || ch.coord.x > cx1 || ch.coord.y < cy0 || ch.coord.y > cy1)
                    ++stats_.chunksCulled;
                else
                    coords_.push_back(ch.coord);
            });
        std::sort(coords_.begin(), coords_.end(), [](auto a, auto b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
        coords_.erase(std::unique(coords_.begin(), coords_.end()), coords_.end());
    }

    for (const CellLayer::ChunkCoord cc : coords_) {
        spot_.clear();
        for (std::size_t k = 0; k < layers.size(); ++k)
            if (const CellLayer::Chunk* ch = layers[k]->chunkAt(cc); ch && ch->count() > 0)
                spot_.push_back({static_cast<int>(k), layers[k], ch});
        // From the top down: a chunk all of whose cells lie under opaque cells of higher
        // chunks cannot be seen; of the others only the cells in view that nothing hides.
        const ChunkBatch::Cells inView = cellsInView(cc, x0, x1, y0, y1);
        ChunkBatch::Cells covered;
        const std::size_t firstDraw = draws_.size();
        for (std::size_t k = spot_.size(); k-- > 0;) {
            const ChunkBatch& b = batchFor(*spot_[k].layer, *spot_[k].chunk);
            const bool solid = spot_[k].layer->tint.a >= 1;
            if ((b.filled & ~covered).none())
                ++stats_.chunksHidden;
            else
                draws_.push_back({spot_[k], b.opaque && solid, b.filled & ~covered & inView});
            if (solid) covered |= b.covering;
        }
        std::reverse(draws_.begin() + static_cast<std::ptrdiff_t>(firstDraw), draws_.end());
        if (viewCovered) viewCovered = (inView & ~covered).none();
    }
    // Layer by layer, so a picture that reaches a pixel into its neighbour's place is covered
    // by that neighbour's own layer, never by a lower one.
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const Draw& a, const Draw& b) { return a.spot.rank < b.spot.rank; });
    return viewCovered;
}

int TileChunkCache::sideFor(float pixelsPerUnit) const {
    return pyramid ? pyramidSideFor(pixelsPerUnit) : pictureSideFor(pixelsPerUnit);
}

void TileChunkCache::drawPrepared(const ViewMapping& map) {
    const int side = sideFor(map.pixelsPerUnit);
    for (const Draw& d : draws_)
        drawChunk(batchFor(*d.spot.layer, *d.spot.chunk), *d.spot.chunk, map, side, d.spot.layer->tint, d.coversBelow,
                  d.shown);
    flushCopies();
    draws_.clear();
}

void TileChunkCache::buildPrepared(const ViewMapping& map) {
    // The size drawPrepared will ask for, or the pictures made here are made for nothing.
    const int side = sideFor(map.pixelsPerUnit);
    for (const Draw& d : draws_) {
        ChunkBatch& b = batchFor(*d.spot.layer, *d.spot.chunk);
        if (b.vertices.empty() || d.shown.none()) continue;
        if (ChunkBatch::Picture* p = picture(b, side)) p->lastUsed = frame_;
    }
    draws_.clear();
}

ChunkBatch& TileChunkCache::batchFor(const CellLayer& layer, const CellLayer::Chunk& chunk) {
    ChunkBatch& b = layers_[&layer].batches[keyOf(chunk.coord)];
    b.lastSeen = frame_;
    if (b.chunk != &chunk || b.version != chunk.version() || b.lookVersion != chunk.lookVersion() ||
        b.atlasGeneration != device_.atlasGeneration())
        build(layer, chunk, b);
    return b;
}

namespace {

// A cell's look as the batch keeps it: its picture (an animated cell: its first frame, which
// no other run of frames starts with) and its tint; 0 for an empty cell.
std::uint64_t lookOf(SpriteId sprite, bool animated, SDL_Color c) {
    const std::uint32_t what = (animated ? 0x80000000u : 0u) | static_cast<std::uint32_t>(sprite + 1);
    const std::uint32_t tint =
        (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    return (std::uint64_t{what} << 32) | tint;
}

}  // namespace

void TileChunkCache::build(const CellLayer& layer, const CellLayer::Chunk& chunk, ChunkBatch& b) {
    ++stats_.batchesBuilt;
    // The pictures of the same chunk need only their changed cells drawn again; another
    // chunk, moved atlas places or other animated assets make them go.
    const bool samePlaces = b.chunk == &chunk && b.atlasGeneration == device_.atlasGeneration();
    const std::array<std::uint64_t, ChunkBatch::cellCount> oldLooks = b.looks;
    const std::vector<const AnimatedTile*> oldAssets = b.animatedAssets;
    // Let go before the new looks are taken: nothing is drawn over until the frame is done.
    holdPictures(b, false);
    b.chunk = &chunk;
    b.version = chunk.version();
    b.lookVersion = chunk.lookVersion();
    b.atlasGeneration = device_.atlasGeneration();
    b.sprites.fill(noSprite);
    b.looks.fill(0);
    b.firstVertex.fill(-1);
    b.vertices.clear();
    b.indices.clear();
    b.animated.clear();
    b.animatedAssets.clear();
    b.filled.reset();
    b.covering.reset();
    const int baseX = chunk.coord.x * CS, baseY = chunk.coord.y * CS;
    // Every cell's look first: blended ground pictures may be new to the atlas, which is then
    // brought up to date once for the whole chunk.
    // A picture drawn over a let-go one keeps its id, so a changed atlas version also means the
    // device must bring its texture up to date.
    const std::uint64_t atlasVersion = SpriteAtlas::shared().version();
    bool unsynced = false;
    for (int cell = 0; cell < CS * CS; ++cell) {
        const TileAsset* t = chunk.cells[static_cast<std::size_t>(cell)];
        cellLooks_[static_cast<std::size_t>(cell)] =
            t ? cellLook(*t, layer, {baseX + cell % CS, baseY + cell / CS, 0}) : CellLook{};
        const SpriteId s = cellLooks_[static_cast<std::size_t>(cell)].picture;
        if (s != noSprite && !device_.hasSprite(s)) unsynced = true;
        for (SpriteId f : cellLooks_[static_cast<std::size_t>(cell)].frames) unsynced |= !device_.hasSprite(f);
    }
    if (unsynced || SpriteAtlas::shared().version() != atlasVersion) device_.syncAtlas();
    for (int ly = 0; ly < CS; ++ly)
        for (int lx = 0; lx < CS; ++lx) {
            const TileAsset* t = chunk.at(lx, ly);
            if (!t) continue;
            const int cell = ly * CS + lx;
            const auto at = static_cast<std::size_t>(cell);
            const CellLook& look = cellLooks_[at];
            const SpriteId s = look.picture;
            const AnimatedTile* anim = t->kind() == TileKind::Animated ? static_cast<const AnimatedTile*>(t) : nullptr;
            if (!device_.hasSprite(s)) continue;
            b.sprites[at] = s;
            bool covers = t->tint.a >= 1 && device_.isOpaque(s);
            if (anim)
                for (SpriteId f : look.frames) covers = covers && device_.isOpaque(f);
            b.filled.set(at);
            b.covering.set(at, covers);
            const int first = static_cast<int>(b.vertices.size());
            b.firstVertex[at] = static_cast<std::int16_t>(first);
            if (anim) {
                b.animated.push_back({cell, anim, first, look.frames});
                if (std::find(b.animatedAssets.begin(), b.animatedAssets.end(), anim) == b.animatedAssets.end())
                    b.animatedAssets.push_back(anim);
            }
            const AtlasUv uv = device_.uv(s);
            const SDL_Color c = RenderDevice::toSdl(t->tint);
            b.looks[at] = lookOf(s, anim != nullptr, c);
            // Row ly = 15 is the chunk's top row on screen.
            const float x0 = static_cast<float>(lx), y0 = static_cast<float>(CS - 1 - ly);
            b.vertices.push_back({{x0, y0}, c, {uv.u0, uv.v0}});
            b.vertices.push_back({{x0 + 1, y0}, c, {uv.u1, uv.v0}});
            b.vertices.push_back({{x0 + 1, y0 + 1}, c, {uv.u1, uv.v1}});
            b.vertices.push_back({{x0, y0 + 1}, c, {uv.u0, uv.v1}});
            const int idx[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
            b.indices.insert(b.indices.end(), idx, idx + 6);
        }
    b.opaque = b.covering.all();
    holdPictures(b, true);
    if (samePlaces && oldAssets == b.animatedAssets) {
        ChunkBatch::Cells changed;
        for (std::size_t cell = 0; cell < ChunkBatch::cellCount; ++cell)
            if (oldLooks[cell] != b.looks[cell]) changed.set(cell);
        for (ChunkBatch::Picture& p : b.pictures) p.stale |= changed;
    } else {
        dropPictures(b);
    }
}

void TileChunkCache::freshen(ChunkBatch& b, ChunkBatch::Picture& p) {
    if (p.stale.none()) return;
    cellDraw_.draw(b, p, p.stale);
    p.stale.reset();
    ++stats_.picturesPatched;
}

ChunkBatch::Picture* TileChunkCache::picture(ChunkBatch& b, int side) {
    frames_.clear();
    for (const AnimatedTile* a : b.animatedAssets) frames_.push_back(a->frameAt(time_));
    for (ChunkBatch::Picture& p : b.pictures)
        if (p.side == side && p.frames == frames_) {
            freshen(b, p);
            return &p;
        }
    if (stats_.picturesDrawn >= maxNewPicturesPerFrame && !b.pictures.empty()) {
        // A pinch or a far zoom-out asks for many pictures at once: show the closest one
        // there is (another size, or the previous animation frame) and draw the rest over
        // the next frames, so the game never stalls.
        ChunkBatch::Picture* best = nullptr;
        auto score = [&](const ChunkBatch::Picture& p) {
            return (p.frames == frames_ ? 0 : 100000) + std::abs(p.side - side);
        };
        for (ChunkBatch::Picture& p : b.pictures)
            if (!best || score(p) < score(*best)) best = &p;
        freshen(b, *best);
        return best;
    }

    ChunkBatch::Picture fresh;
    fresh.side = side;
    fresh.frames = frames_;
    fresh.lastUsed = frame_;
    SDL_Texture* tex = nullptr;
    if (!(pyramid && side <= largestPaged && place(fresh)))
        tex = SDL_CreateTexture(device_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!tex && !fresh.paged) {
        if (!textureFailureLogged_)
            Log::error("cannot make a " + std::to_string(side) + " x " + std::to_string(side) +
                       " chunk picture, tiles there are not drawn: " + SDL_GetError());
        textureFailureLogged_ = true;
        return b.pictures.empty() ? nullptr : &b.pictures.front();
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        fresh.texture = tex;
    }
    cellDraw_.draw(b, fresh, ChunkBatch::Cells().set());
    ++stats_.picturesDrawn;

    // Pictures of other sizes go once nothing drew them this frame (two cameras at two
    // zooms keep one size each); of this size, a few animation frame combinations stay.
    for (ChunkBatch::Picture& p : b.pictures)
        if (p.side != side && p.lastUsed < frame_) dropPicture(p);
    std::erase_if(b.pictures, [](const ChunkBatch::Picture& p) { return p.texture == nullptr; });
    const auto sameSize = [&](const ChunkBatch::Picture& x) { return x.side == side; };
    if (static_cast<std::size_t>(std::count_if(b.pictures.begin(), b.pictures.end(), sameSize)) >=
        maxPicturesPerChunk) {
        auto oldest = b.pictures.end();
        for (auto it = b.pictures.begin(); it != b.pictures.end(); ++it)
            if (sameSize(*it) && (oldest == b.pictures.end() || it->lastUsed < oldest->lastUsed)) oldest = it;
        dropPicture(*oldest);
        b.pictures.erase(oldest);
    }
    texturePixels_ += static_cast<std::size_t>(side) * side;
    b.pictures.push_back(std::move(fresh));
    return &b.pictures.back();
}

void TileChunkCache::rectsOf(const ChunkBatch::Cells& cells) {
    // Runs of cells along each row; a run with the same columns as one in the row below
    // grows that one upwards.
    rects_.clear();
    openRects_.clear();
    std::vector<CellRect> stillOpen;
    for (int ly = 0; ly < CS; ++ly) {
        stillOpen.clear();
        for (int lx = 0; lx < CS;) {
            if (!cells.test(static_cast<std::size_t>(ly * CS + lx))) {
                ++lx;
                continue;
            }
            const int start = lx;
            while (lx < CS && cells.test(static_cast<std::size_t>(ly * CS + lx))) ++lx;
            CellRect run{start, lx - 1, ly, ly};
            for (CellRect& o : openRects_)
                if (o.lx0 == run.lx0 && o.lx1 == run.lx1) {
                    run.ly0 = o.ly0;
                    o.lx0 = -1;  // taken over
                    break;
                }
            stillOpen.push_back(run);
        }
        for (const CellRect& o : openRects_)
            if (o.lx0 >= 0) rects_.push_back(o);
        openRects_.swap(stillOpen);
    }
    rects_.insert(rects_.end(), openRects_.begin(), openRects_.end());
}

void TileChunkCache::drawChunk(ChunkBatch& b, const CellLayer::Chunk& chunk, const ViewMapping& map, int side,
                               Color tint, bool coversBelow, const ChunkBatch::Cells& shown) {
    if (b.vertices.empty()) return;
    ++stats_.chunksDrawn;
    if (shown.none()) return;  // what it shows of the view lies under higher tiles
    ChunkBatch::Picture* p = picture(b, side);
    if (!p) return;
    p->lastUsed = frame_;

    const float wx0 = static_cast<float>(chunk.coord.x * CS), wy1 = static_cast<float>((chunk.coord.y + 1) * CS);
    const int x0 = static_cast<int>(std::lround(map.sdlX(wx0))), y0 = static_cast<int>(std::lround(map.sdlY(wy1)));
    SDL_Rect dst{x0, y0, p->side, p->side};
    const bool scaled =
        pyramid || p->side != side || static_cast<float>(CS) * map.pixelsPerUnit > static_cast<float>(side);
    if (scaled) {
        // Zoomed in past the art, or a stand-in of another size: each edge rounded on its
        // own, so neighbouring chunks meet without a gap.
        dst.w = static_cast<int>(std::lround(map.sdlX(wx0 + CS))) - x0;
        dst.h = static_cast<int>(std::lround(map.sdlY(wy1 - CS))) - y0;
    }
    // Otherwise the picture is copied pixel for pixel; being rounded up, it reaches at most
    // one pixel into the next chunk's place, which that chunk then covers.
    const SDL_Color c = RenderDevice::toSdl(tint);
    if (p->paged) {
        queueCopy(*p, dst, c, coversBelow ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    flushCopies();
    SDL_SetTextureColorMod(p->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(p->texture, c.a);
    // An opaque picture at the bottom of its spot replaces what is there; copying is cheaper
    // than blending on a software renderer and looks the same.
    SDL_SetTextureBlendMode(p->texture, coversBelow ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A chunk partly hidden, partly out of view or with few tiles: only the rectangles of its
    // shown cells, pixel for pixel, so a software renderer touches no pixel it need not. (A GPU
    // copies whole chunks: a copy costs it more than the pixels it saves.)
    constexpr std::size_t maxRects = 24;
    if (!scaled && !shown.all()) {
        rectsOf(shown);
        if (rects_.size() <= maxRects) {
            for (const CellRect& r : rects_) {
                const int px0 = ChunkPictureDraw::edge(r.lx0, side), px1 = ChunkPictureDraw::edge(r.lx1 + 1, side);
                const int py0 = ChunkPictureDraw::edge(CS - 1 - r.ly1, side);
                const int py1 = ChunkPictureDraw::edge(CS - r.ly0, side);
                const SDL_Rect src{px0, py0, px1 - px0, py1 - py0};
                const SDL_Rect to{x0 + px0, y0 + py0, src.w, src.h};
                SDL_RenderCopy(device_.sdl(), p->texture, &src, &to);
                device_.countDraw();
            }
            return;
        }
    }
    SDL_RenderCopy(device_.sdl(), p->texture, nullptr, &dst);
    device_.countDraw();
}

bool TileChunkCache::letGoUnseenBatches() {
    bool any = false;
    for (auto& [layer, cache] : layers_)
        for (auto it = cache.batches.begin(); it != cache.batches.end();) {
            ChunkBatch& b = it->second;
            if (b.lastSeen + letGoEvery > frame_) {
                ++it;
                continue;
            }
            dropPictures(b);
            holdPictures(b, false);
            it = cache.batches.erase(it);
            any = true;
        }
    return any;
}

void TileChunkCache::endFrame() {
    // Every batch now holds what it names: pictures made on first need that none holds may go.
    // When more than their bound are held, the batches of chunks not seen for a while let go
    // of theirs (each is built again when next seen), at most every so many frames.
    SpriteAtlas& atlas = SpriteAtlas::shared();
    if (atlas.trimBetweenFrames() && frame_ >= nextLetGo_) {
        nextLetGo_ = frame_ + letGoEvery;
        if (letGoUnseenBatches()) atlas.trimBetweenFrames();
    }
    if (texturePixels_ <= budgetPixels) return;
    std::vector<std::pair<std::uint64_t, std::pair<ChunkBatch*, std::size_t>>> idle;
    for (auto& [layer, cache] : layers_)
        for (auto& [key, b] : cache.batches)
            for (std::size_t i = 0; i < b.pictures.size(); ++i)
                if (b.pictures[i].lastUsed < frame_) idle.push_back({b.pictures[i].lastUsed, {&b, i}});
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, where] : idle) {
        if (texturePixels_ <= budgetPixels) break;
        dropPicture(where.first->pictures[where.second]);
    }
    // Drop the emptied entries.
    for (auto& [layer, cache] : layers_)
        for (auto& [key, b] : cache.batches)
            std::erase_if(b.pictures, [](const ChunkBatch::Picture& p) { return p.texture == nullptr; });
}

}  // namespace engine

// Draws tile layers chunk by chunk. A chunk is turned into a quad batch once and drawn into a
// small texture; each frame a visible chunk costs one textured copy. Where a GPU draws, the
// textures come in a pyramid of halved sizes (512 pixels a side, 256, ... 16: 32 pixels a cell
// down to one), each level made when first needed from the art's own halved pictures, so that
// it is the full picture halved, and a chunk is copied from the smallest level at least its
// size on screen: the GPU reads about as many pixels at every zoom, and a pinch makes new
// pictures only when it crosses a level. A software renderer copies pictures of the chunk's
// exact size on screen, which it does fastest. A chunk is built again
// only when its own cells, or the rule-tile neighbours across its border, changed; animated
// cells change which texture is shown (one per frame combination, drawn on first need)
// without rebuilding anything. Textures not seen for a while are let go within a budget. A
// batch holds the atlas pictures it names (SpriteAtlas::hold) for as long as it may draw them;
// when more pictures made on first need are held than their bound, the batches of chunks not
// seen for a while are let go, and built again when next seen.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/CellPicture.h"
#include "engine/render/ChunkBatch.h"
#include "engine/render/ChunkPictureDraw.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Where the world lands on the output: SDL pixels of world point (x, y).
struct ViewMapping {
    Vec2 worldCentre;   // world point at the viewport's centre
    Vec2 screenCentre;  // that point in SDL pixels (top-left origin)
    float pixelsPerUnit = 1;
    float sdlX(float wx) const { return screenCentre.x + (wx - worldCentre.x) * pixelsPerUnit; }
    float sdlY(float wy) const { return screenCentre.y - (wy - worldCentre.y) * pixelsPerUnit; }
};

class TileChunkCache {
public:
    explicit TileChunkCache(RenderDevice& device);
    ~TileChunkCache();
    TileChunkCache(const TileChunkCache&) = delete;
    TileChunkCache& operator=(const TileChunkCache&) = delete;

    struct Stats {
        int chunksDrawn = 0;
        int batchesBuilt = 0;     // chunks whose quads were (re)built
        int picturesDrawn = 0;    // chunk textures drawn whole
        int picturesPatched = 0;  // chunk textures with only their changed cells drawn again
        int chunksCulled = 0;
        int chunksHidden = 0;  // under an opaque chunk of a higher layer, so not drawn
    };

    // Starts a frame at game time `time`: animated tiles show their frame at that time.
    void beginFrame(double time);
    // Lets go of textures beyond the budget that this frame did not use.
    void endFrame();
    // Chooses the chunks of the layers (bottom first) that meet `view`, a world rectangle, to
    // be drawn by drawPrepared. Chunks do not overlap on screen, so each spot is drawn bottom
    // to top leaving out the chunks that opaque cells above hide completely. Returns whether
    // opaque cells cover the whole view, so that nothing behind the tiles can show.
    bool prepareLayers(const std::vector<const CellLayer*>& layers, Rect view);
    // Draws the chunks prepareLayers chose, each tinted by its layer's tint.
    void drawPrepared(const ViewMapping& map);
    // Builds the pictures of the chunks prepareLayers chose, as drawPrepared would, and draws
    // nothing: what a view will need is made while something hides it.
    void buildPrepared(const ViewMapping& map);
    // Forgets everything (new scene, lost render targets).
    void clear();

    const Stats& stats() const { return stats_; }
    // The batch of a chunk as last built, or null (tests and tools).
    const ChunkBatch* batch(const CellLayer& layer, CellLayer::ChunkCoord cc) const;
    std::size_t texturePixels() const { return texturePixels_; }

    // Texture memory kept beyond the frame's own needs, in pixels (4 bytes each).
    std::size_t budgetPixels = 32u << 20;
    // Chunk pictures drawn in one frame at most, when older pictures can stand in.
    static constexpr int maxNewPicturesPerFrame = 64;
    // Frame combinations kept per chunk and picture size.
    static constexpr std::size_t maxPicturesPerChunk = 8;

    // Whether chunk pictures come from the pyramid (by default where a GPU draws).
    bool pyramid = false;

    // The side in pixels of the chunk pictures drawn for a zoom: the chunk's size on screen,
    // or with the pyramid, the smallest level at least that size.
    static int pictureSideFor(float pixelsPerUnit);
    static int pyramidSideFor(float pixelsPerUnit);
    // The side this cache draws chunk pictures at for a zoom (one of the two above).
    int sideFor(float pixelsPerUnit) const;

private:
    // Chunk counters are stamps from one counter per layer that never goes back, so a
    // chunk cleared and filled again never matches a batch built before.
    struct LayerCache {
        std::unordered_map<std::uint64_t, ChunkBatch> batches;
    };
    static std::uint64_t keyOf(CellLayer::ChunkCoord cc) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cc.x)) << 32) | static_cast<std::uint32_t>(cc.y);
    }
    ChunkBatch& batchFor(const CellLayer& layer, const CellLayer::Chunk& chunk);
    void drawChunk(ChunkBatch& batch, const CellLayer::Chunk& chunk, const ViewMapping& map, int side, Color tint,
                   bool coversBelow, const ChunkBatch::Cells& shown);
    void build(const CellLayer& layer, const CellLayer::Chunk& chunk, ChunkBatch& batch);
    ChunkBatch::Picture* picture(ChunkBatch& batch, int side);
    // Draws the picture's stale cells again.
    void freshen(ChunkBatch& batch, ChunkBatch::Picture& picture);
    void dropPictures(ChunkBatch& batch);
    // Holds (or lets go of) the atlas pictures the batch names, so none is drawn over while a
    // chunk may still draw it.
    void holdPictures(ChunkBatch& batch, bool hold);
    // Forgets the batches of chunks not seen for letGoEvery frames, with their pictures and
    // holds; whether there were any.
    bool letGoUnseenBatches();
    static constexpr std::uint64_t letGoEvery = 30;
    std::uint64_t nextLetGo_ = 0;
    void dropPicture(ChunkBatch::Picture& p);

    // The pyramid's small pictures share large textures, so that a far zoom copies its many
    // chunks in a few draws: a draw costs a GPU more than the pixels it copies.
    struct Page {
        SDL_Texture* texture = nullptr;
        int slotSide = 0;
        std::vector<char> used;
    };
    static constexpr int pageSide = 2048, largestPaged = 128;
    // Gives the picture a free place in a page of its size; false when none can be made.
    bool place(ChunkBatch::Picture& p);
    // Copies from one page with one tint and blend mode, drawn together.
    void queueCopy(const ChunkBatch::Picture& p, const SDL_Rect& to, SDL_Color tint, SDL_BlendMode mode);
    void flushCopies();

    RenderDevice& device_;
    ChunkPictureDraw cellDraw_;
    std::vector<Page> pages_;
    std::vector<SDL_Vertex> copyVertices_;
    std::vector<int> copyIndices_;
    SDL_Texture* copyTexture_ = nullptr;
    SDL_Color copyTint_{};
    SDL_BlendMode copyMode_ = SDL_BLENDMODE_BLEND;
    std::unordered_map<const CellLayer*, LayerCache> layers_;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t texturePixels_ = 0;
    bool textureFailureLogged_ = false;
    Stats stats_;
    std::vector<SpriteId> frames_;
    std::array<CellLook, ChunkBatch::cellCount> cellLooks_{};
    std::vector<CellLayer::ChunkCoord> coords_;
    struct Spot {
        int rank;  // the layer's place in draw order
        const CellLayer* layer;
        const CellLayer::Chunk* chunk;
    };
    struct Draw {
        Spot spot;
        bool coversBelow;
        ChunkBatch::Cells shown;  // filled cells in view that nothing opaque above hides
    };
    // The rectangles of cells (inclusive) that together make up `cells`.
    struct CellRect {
        int lx0, lx1, ly0, ly1;
    };
    void rectsOf(const ChunkBatch::Cells& cells);
    std::vector<CellRect> rects_, openRects_;
    std::vector<Spot> spot_;
    std::vector<Draw> draws_;
};

}  // namespace engine

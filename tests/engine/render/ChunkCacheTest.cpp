// The chunk cache: what gets rebuilt when cells change, rule-tile neighbours across chunk
// borders, culling to the camera's view and the cost of a frame in draw calls.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/tiles/TileAsset.h"

namespace render_test {
namespace {

using engine::CellCoord;
using engine::CellLayer;

class ChunkCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        grass.sprite = solidSprite(40, 160, 40);
        sand.sprite = solidSprite(220, 200, 120);
        // A wall whose picture tells which sides (and the north-east corner) join it.
        wall.sprite = solidSprite(90, 90, 90);
        for (int m = 0; m < 256; ++m)
            if ((m & ~shown) == 0) wallPictures[m] = solidSprite(60 + m, 80, 80);
        for (int m = 0; m < 256; ++m) wall.spriteForMask[m] = wallPictures[m & shown];
    }
    void fill(CellLayer& l, int x0, int y0, int x1, int y1, const engine::TileAsset* t) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) l.set({x, y, 0}, t);
    }
    const engine::TileChunkCache::Stats& stats() { return renderer->chunks().stats(); }

    engine::PlainTile grass, sand;
    engine::RuleTile wall;
    static constexpr int shown = engine::neighbour::N | engine::neighbour::E | engine::neighbour::S |
                                 engine::neighbour::W | engine::neighbour::NE;
    std::array<engine::SpriteId, 256> wallPictures{};
};

TEST_F(ChunkCacheTest, OnlyChangedChunksAreBuiltAgain) {
    loadScene(0, 0, 15);
    CellLayer& ground = addLayer("Ground", 0);
    fill(ground, -32, -32, 31, 31, &grass);  // 4 x 4 chunks, all in view
    camera().orthographicSize = 40;
    draw();
    EXPECT_EQ(stats().batchesBuilt, 16);
    EXPECT_EQ(stats().chunksDrawn, 16);

    draw();
    EXPECT_EQ(stats().batchesBuilt, 0) << "an unchanged layer costs no rebuild";
    EXPECT_EQ(stats().picturesDrawn, 0);

    ground.set({3, 3, 0}, &sand);    // chunk (0, 0)
    ground.set({-20, 5, 0}, &sand);  // chunk (-2, 0)
    ground.set({-20, 6, 0}, &sand);  // the same chunk again
    draw();
    EXPECT_EQ(stats().batchesBuilt, 2);
    EXPECT_EQ(renderer->chunks().batch(ground, {0, 0})->sprites[3 * 16 + 3], sand.sprite);

    ground.set({3, 3, 0}, &sand);  // no change at all
    draw();
    EXPECT_EQ(stats().batchesBuilt, 0);
}

TEST_F(ChunkCacheTest, AChangedChunkShowsWhatDrawingItWholeShows) {
    // Only the changed cells of a chunk picture are drawn again; the result must be the
    // picture drawn whole, at zooms with whole, fractional and smoothed-down cells.
    engine::AnimatedTile flame;
    flame.frames = {solidSprite(200, 100, 0), solidSprite(20, 20, 200)};
    flame.minSpeed = flame.maxSpeed = 4;
    for (float size : {15.0f, 13.7f, 60.0f}) {
        SCOPED_TRACE(size);
        loadScene(0.5f, 0.5f, size);
        CellLayer& ground = addLayer("Ground", 0);
        CellLayer& walls = addLayer("Collider", 5);
        fill(ground, -40, -40, 40, 40, &grass);
        fill(walls, -3, -3, 3, 3, &wall);
        walls.set({8, 8, 0}, &flame);
        draw();
        // A stroke: sand and walls here and there, a wall taken away, a flame moved.
        ground.set({2, 5, 0}, &sand);
        ground.set({-17, 0, 0}, &sand);
        fill(walls, 4, -1, 6, 1, &wall);
        walls.set({0, 0, 0}, nullptr);
        walls.set({8, 8, 0}, nullptr);
        walls.set({9, 8, 0}, &flame);
        draw();
        EXPECT_GT(stats().picturesPatched, 0);
        EXPECT_EQ(stats().picturesDrawn, 0) << "no chunk drawn whole for a few cells";
        std::vector<Uint32> patched(static_cast<const Uint32*>(surface->pixels),
                                    static_cast<const Uint32*>(surface->pixels) + width * height);
        renderer->invalidate();
        draw();
        EXPECT_GT(stats().picturesDrawn, 0);
        const auto* whole = static_cast<const Uint32*>(surface->pixels);
        int differing = 0;
        for (int i = 0; i < width * height; ++i) differing += patched[i] != whole[i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ChunkCacheTest, RuleTilesFollowNeighboursAcrossChunkBorders) {
    loadScene(16, 8, 15);
    CellLayer& walls = addLayer("Collider", 5);
    walls.set({15, 8, 0}, &wall);  // last column of chunk (0, 0)
    draw();
    const auto* left = renderer->chunks().batch(walls, {0, 0});
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->sprites[8 * 16 + 15], wallPictures[0]) << "alone: the isolated piece";

    walls.set({16, 8, 0}, &wall);  // first column of chunk (1, 0)
    draw();
    EXPECT_EQ(stats().batchesBuilt, 2) << "the new wall's chunk and the neighbour it joins";
    EXPECT_EQ(left->sprites[8 * 16 + 15], wallPictures[engine::neighbour::E]);
    EXPECT_EQ(renderer->chunks().batch(walls, {1, 0})->sprites[8 * 16 + 0], wallPictures[engine::neighbour::W]);

    // A diagonal neighbour across a chunk corner: (16, 16) is north-east of (15, 15).
    walls.set({15, 15, 0}, &wall);
    draw();
    EXPECT_EQ(left->sprites[15 * 16 + 15], wallPictures[0]);
    walls.set({16, 16, 0}, &wall);  // chunk (1, 1)
    draw();
    EXPECT_EQ(left->sprites[15 * 16 + 15], wallPictures[engine::neighbour::NE]);

    walls.set({16, 8, 0}, nullptr);
    draw();
    EXPECT_EQ(left->sprites[8 * 16 + 15], wallPictures[0]) << "removing the neighbour unjoins the wall";
}

TEST_F(ChunkCacheTest, ARunOfAPlainTileShowsItsEndPictureOnlyAtItsFootAcrossChunks) {
    engine::PlainTile fall;
    fall.sprite = solidSprite(60, 130, 210);
    fall.endSprite = solidSprite(240, 248, 255);
    loadScene(8, 16, 15);
    CellLayer& falls = addLayer("Waterfall", 2);
    CellLayer& ground = addLayer("Ground", 0);
    fill(falls, 8, 14, 8, 20, &fall);  // (8, 15) and below lie in chunk (0, 0), the rest in (0, 1)
    fill(ground, 8, 10, 8, 13, &grass);
    draw();
    const auto* lower = renderer->chunks().batch(falls, {0, 0});
    const auto* upper = renderer->chunks().batch(falls, {0, 1});
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->sprites[14 * 16 + 8], fall.endSprite) << "foam where the fall meets the grass";
    EXPECT_EQ(lower->sprites[15 * 16 + 8], fall.sprite);
    for (int y = 0; y <= 4; ++y) EXPECT_EQ(upper->sprites[y * 16 + 8], fall.sprite) << y;

    // The fall now ends at the chunk border: the cell above the border takes the foam.
    fill(falls, 8, 14, 8, 15, nullptr);
    draw();
    EXPECT_EQ(upper->sprites[0 * 16 + 8], fall.endSprite);
    falls.set({8, 15, 0}, &fall);
    draw();
    EXPECT_EQ(upper->sprites[0 * 16 + 8], fall.sprite) << "joined again across the border";
    EXPECT_EQ(lower->sprites[15 * 16 + 8], fall.endSprite);
}

TEST_F(ChunkCacheTest, ClearedAndRefilledLayerIsNotMistakenForTheOldOne) {
    loadScene(8, 8, 15);
    CellLayer& ground = addLayer("Ground", 0);
    fill(ground, 0, 0, 15, 15, &grass);
    draw();
    ground.clearAll();
    fill(ground, 0, 0, 15, 15, &sand);  // the chunk's counters end where they were
    draw();
    EXPECT_EQ(renderer->chunks().batch(ground, {0, 0})->sprites[0], sand.sprite);
    EXPECT_TRUE(near(pixel(270, 480), 220, 200, 120));
}

TEST_F(ChunkCacheTest, OnlyChunksInTheCamerasViewAreDrawn) {
    struct Case {
        float x, y, size;
        int chunksDrawn;
    };
    // 540 x 960: the view is 0.5625 times as wide as it is tall.
    const Case cases[] = {
        {8, 8, 4, 1},       // x 5.75..10.25, y 4..12: inside one chunk
        {16, 16, 4, 4},     // on a chunk corner
        {0, 0, 15, 4},      // the default zoom at the world's centre
        {0, 0, 40, 24},     // x -22.5..22.5 (4 chunks), y -40..40 (6 chunks)
        {500, 500, 15, 0},  // far from every tile
    };
    loadScene(0, 0, 15);
    CellLayer& ground = addLayer("Ground", 0);
    fill(ground, -64, -64, 63, 63, &grass);
    for (const Case& c : cases) {
        host.scene().findComponent<engine::Camera>()->object().setPosition({c.x, c.y, -10});
        camera().orthographicSize = c.size;
        draw();
        EXPECT_EQ(stats().chunksDrawn, c.chunksDrawn) << "camera at " << c.x << ", " << c.y << " size " << c.size;
    }
    EXPECT_EQ(renderer->chunks().batch(ground, {3, 3}), nullptr) << "a chunk never seen is never built";
}

TEST_F(ChunkCacheTest, AFrameCostsAtMostOneDrawCallPerVisibleChunkAndLayer) {
    loadScene(0, 0, 40);
    engine::PlainTile clear;  // a picture with see-through pixels lets every layer show
    engine::Image img(32, 32, engine::packRgba(200, 0, 0, 255));
    img.at(3, 3) = 0;
    clear.sprite = engine::SpriteAtlas::shared().add(img, "test see-through");
    const int layers = 6;
    for (int i = 0; i < layers; ++i) fill(addLayer("Layer", i), -64, -64, 63, 63, &clear);
    draw();
    draw();  // the steady frame: every chunk picture made
    EXPECT_EQ(stats().chunksDrawn, layers * 24);
    EXPECT_EQ(stats().picturesDrawn, 0);
    EXPECT_LE(renderer->stats().drawCalls, layers * 24 + 4) << "chunks x layers, plus background, sprites and UI";
}

TEST_F(ChunkCacheTest, WhatLiesUnderAnOpaqueChunkIsNotDrawn) {
    loadScene(8, 8, 4);
    CellLayer& ground = addLayer("Ground", 0);
    CellLayer& walls = addLayer("Collider", 5);
    fill(ground, 0, 0, 15, 15, &grass);
    fill(walls, 0, 0, 15, 15, &sand);  // opaque everywhere
    draw();
    EXPECT_EQ(stats().chunksDrawn, 1);
    EXPECT_EQ(stats().chunksHidden, 1);
    EXPECT_TRUE(near(pixel(270, 480), 220, 200, 120));

    walls.set({2, 2, 0}, nullptr);  // a gap: the ground shows through it again
    draw();
    EXPECT_EQ(stats().chunksDrawn, 2);
    EXPECT_EQ(stats().chunksHidden, 0);
    EXPECT_TRUE(near(pixel(270, 480), 220, 200, 120));

    walls.tint = {1, 1, 1, 0.5f};  // a see-through layer hides nothing either
    walls.set({2, 2, 0}, &sand);
    draw();
    EXPECT_EQ(stats().chunksDrawn, 2);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

TEST_F(ChunkCacheTest, AtAnyZoomCellsLandInPlaceAndChunksMeetWithoutGaps) {
    loadScene(0.3f, -0.7f, 15);
    CellLayer& ground = addLayer("Ground", 0);
    for (int y = -64; y < 64; ++y)
        for (int x = -64; x < 64; ++x) ground.set({x, y, 0}, (x + y) % 2 ? &grass : &sand);
    for (bool pyramid : {false, true})
        for (float size : {3.0f, 7.3f, 15.0f, 22.2f, 45.0f, 60.0f, 63.0f}) {
            SCOPED_TRACE(pyramid ? "pyramid" : "exact sizes");
            renderer->chunks().pyramid = pyramid;
            camera().orthographicSize = size;
            draw();
            int gaps = 0, misplaced = 0;
            for (int y = 0; y < height; y += 3)
                for (int x = 0; x < width; x += 3) gaps += near(pixel(x, y), 0, 0, 0, 2);
            // The centre of every cell in view shows that cell's own tile.
            const engine::Rect v = camera().worldView();
            for (int cy = static_cast<int>(std::ceil(v.y)); cy + 1 < v.y + v.h; ++cy)
                for (int cx = static_cast<int>(std::ceil(v.x)); cx + 1 < v.x + v.w; ++cx) {
                    const engine::Vec2 p = camera().worldToScreen({cx + 0.5f, cy + 0.5f, 0});
                    const bool isGrass = (cx + cy) % 2 != 0;
                    const SDL_Color c = pixel(static_cast<int>(p.x), static_cast<int>(p.y));
                    misplaced += isGrass ? !near(c, 40, 160, 40) : !near(c, 220, 200, 120);
                }
            EXPECT_EQ(gaps, 0) << "size " << size;
            EXPECT_EQ(misplaced, 0) << "size " << size;
        }
}

// Where a GPU draws, chunk pictures come in halved sizes: each level is the full picture
// halved as often, and a pinch inside a level draws no picture anew.
TEST_F(ChunkCacheTest, EachLevelOfThePyramidIsTheFullPictureHalved) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    std::array<engine::PlainTile, 3> tiles;
    for (int k = 0; k < 3; ++k) {
        engine::Image img(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                img.at(x, y) = engine::packRgba((x * (k + 3) * 7) & 255, (y * 9 + k * 80) & 255, ((x ^ y) * 8) & 255,
                                                k == 2 ? (x * 8 + y * 3) & 255 : 255);
        tiles[k].sprite = atlas.add(img, "test pattern");
        tiles[k].tint = {1, 1, 1, 1};
    }
    loadScene(8, 8, 15);
    CellLayer& ground = addLayer("Ground", 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x * 5 + y) % 7) ground.set({x, y, 0}, &tiles[(x + 2 * y) % 3]);  // some cells stay empty
    renderer->chunks().pyramid = true;
    // The picture of chunk (0, 0) of `side` pixels, as its texture holds it.
    auto pictureOf = [&](int side) {
        engine::Image img(side, side);
        for (const engine::ChunkBatch::Picture& p : renderer->chunks().batch(ground, {0, 0})->pictures)
            if (p.side == side && p.texture) {
                SDL_SetRenderTarget(sdl, p.texture);
                const SDL_Rect r{p.x, p.y, side, side};
                SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), side * 4);
                SDL_SetRenderTarget(sdl, nullptr);
                return img;
            }
        ADD_FAILURE() << "no picture of " << side << " pixels";
        return img;
    };
    // The camera size at which a chunk is `side` pixels on screen.
    auto sizeFor = [](int side) { return 16.0f * height / (2.0f * static_cast<float>(side)); };
    camera().orthographicSize = sizeFor(512);
    draw();
    engine::Image halved = pictureOf(512);
    for (int side = 256; side >= 16; side /= 2) {
        SCOPED_TRACE(side);
        camera().orthographicSize = sizeFor(side);
        draw();
        halved = engine::halve(halved);
        EXPECT_TRUE(pictureOf(side).pixels == halved.pixels);
        // Zooming out within the level: the same pictures, scaled.
        camera().orthographicSize = sizeFor(side) * 1.6f;
        draw();
        EXPECT_EQ(stats().picturesDrawn, 0);
        EXPECT_EQ(stats().chunksDrawn, 1);
    }
}

TEST_F(ChunkCacheTest, AZoomStepRedrawsAFewChunksAFrameWhileOldPicturesStandIn) {
    loadScene(0.5f, 0.5f, 180);  // the whole world: 14 x 14 chunks at 2.7 pixels a cell
    CellLayer& ground = addLayer("Ground", 0);
    fill(ground, -100, -100, 100, 100, &grass);
    draw();
    EXPECT_EQ(stats().picturesDrawn, 196) << "first sight draws every chunk";

    camera().orthographicSize = 100;  // 4.8 pixels a cell: every picture has a new size; 8 x 14 chunks
    draw();
    EXPECT_EQ(stats().chunksDrawn, 8 * 14) << "every visible chunk still shows";
    EXPECT_EQ(stats().picturesDrawn, engine::TileChunkCache::maxNewPicturesPerFrame);
    EXPECT_TRUE(near(pixel(270, 480), 40, 160, 40));
    draw();
    EXPECT_EQ(stats().picturesDrawn, 8 * 14 - engine::TileChunkCache::maxNewPicturesPerFrame);
    draw();
    EXPECT_EQ(stats().picturesDrawn, 0) << "caught up";
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

TEST_F(ChunkCacheTest, ANewSceneNeverShowsTheOldScenesPictures) {
    // Both scenes build the same objects in the same order, so the new layer may well live
    // where the old one did, with the same change stamps.
    auto build = [](const engine::PlainTile* tile) {
        return [tile](engine::Scene& s) {
            engine::SceneObject& cam = s.createObject("Main Camera");
            cam.setPosition({8, 8, -10});
            cam.addComponent<engine::Camera>().orthographicSize = 4;
            auto& layer = s.createObject("Ground").addComponent<engine::CellLayer>();
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) layer.set({x, y, 0}, tile);
        };
    };
    host.registerScene(1, build(&grass));
    host.registerScene(2, build(&sand));
    host.load(1);
    draw();
    EXPECT_TRUE(near(pixel(270, 480), 40, 160, 40));
    host.rt().scenes.load(2);
    host.frame();  // the load happens at the end of the frame
    draw();
    EXPECT_TRUE(near(pixel(270, 480), 220, 200, 120));
    EXPECT_EQ(stats().batchesBuilt, 1);
}

}  // namespace
}  // namespace render_test

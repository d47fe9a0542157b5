// Blended ground pictures are let go when nothing shows them and come back the same: a picture
// let go and drawn again is the same to the pixel, even after its atlas place was drawn over
// by another; pictures a chunk on screen shows are never let go, and the screen looks the
// same after a trim; when more than the cap are held, the chunks not seen for a while let go
// of theirs and look the same when seen again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "art/TileArt.h"
#include "engine/render/Camera.h"
#include "engine/render/CellPicture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/world/LevelLayers.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"

namespace {

using engine::CellCoord;
using engine::SpriteAtlas;
using game::TileLayer;

const game::TileAssets& tiles() { return game::tileAssets(); }

// A level's six linked layers under one camera, drawn by the software renderer.
struct DrawnLevel {
    static constexpr int W = 540, H = 960;
    std::unique_ptr<engine::Runtime> rt;
    game::LevelLayers layers{};
    engine::SceneObject* camera = nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::RenderDevice> device = std::make_unique<engine::RenderDevice>(sdl);
    std::unique_ptr<engine::SceneRenderer> renderer = std::make_unique<engine::SceneRenderer>(*device);

    DrawnLevel() {
        rt = std::make_unique<engine::Runtime>(std::filesystem::temp_directory_path().string(), 1);
        rt->input.setScreenSize(W, H);
        rt->scenes.registerScene(1, "Shores", [&](engine::Scene& s) {
            camera = &s.createObject("Main Camera");
            camera->setPosition({0.5f, 0.5f, -10});
            camera->addComponent<engine::Camera>().orthographicSize = 6;
            for (int i = 0; i < game::tileLayerCount; ++i) {
                layers[i] = &s.createObject("Layer" + std::to_string(i)).addComponent<engine::CellLayer>();
                layers[i]->sortOrder = i;
            }
            game::linkLevelLooks(layers);
        });
        rt->scenes.load(1);
        rt->scenes.applyPendingLoad();
    }
    ~DrawnLevel() {
        renderer.reset();
        device.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    engine::CellLayer& layer(TileLayer l) { return *layers[static_cast<int>(l)]; }
    // A pond with a sandy shore, a patch of dirt, a wall casting its shadow and (animated, so
    // not for comparing screens a while apart) a lava pool, around (x, y): a dozen kinds of
    // blended cell.
    void paintShores(int x, int y, bool lava = false) {
        layer(TileLayer::ground).fill({{x - 5, y - 5, 0}, {x + 5, y + 5, 0}}, &tiles().Grass);
        for (int dx = -1; dx <= 1; ++dx) {
            layer(TileLayer::ground).set({x + dx, y + 3, 0}, &tiles().Sand);
            layer(TileLayer::ground).set({x + dx, y + 2, 0}, nullptr);
            layer(TileLayer::liquid).set({x + dx, y + 2, 0}, &tiles().WaterBase);
            layer(TileLayer::ground).set({x + dx, y - 3, 0}, &tiles().DirtFloor);
        }
        if (lava) layer(TileLayer::liquid).set({x + 3, y, 0}, tiles().loadEntry(74)->tile);
        layer(TileLayer::collider).set({x - 3, y, 0}, &tiles().GreyWallRuleTile);
    }
    void look(int x, int y) { camera->setPosition({x + 0.5f, y + 0.5f, -10}); }
    void frame() {
        rt->time.advance(1.0 / 60.0);
        renderer->render(*rt->activeScene(), *rt, W, H);
        SDL_RenderFlush(sdl);
    }
    std::vector<std::uint32_t> screen() const {
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(W) * H};
    }
    // Every picture the cells around (x, y) show, frames included (of one layer, or all).
    std::vector<engine::SpriteId> picturesAround(int x, int y, const engine::CellLayer* only = nullptr) {
        std::vector<engine::SpriteId> ids;
        for (engine::CellLayer* l : layers)
            if (!only || l == only)
                for (int cy = y - 6; cy <= y + 6; ++cy)
                    for (int cx = x - 6; cx <= x + 6; ++cx)
                        if (const engine::TileAsset* t = l->get({cx, cy, 0})) {
                            const engine::CellLook look = engine::cellLook(*t, *l, {cx, cy, 0});
                            ids.push_back(look.picture);
                            ids.insert(ids.end(), look.frames.begin(), look.frames.end());
                        }
        return ids;
    }
};

// New blended pictures, enough to draw over `count` let-go places: dirt cells with sand
// reaching in from every shape of neighbours, away from everything else.
void makeOtherPictures(std::size_t count) {
    game::LevelLayers layers{};
    std::array<engine::CellLayer, game::tileLayerCount> owned;
    for (int i = 0; i < game::tileLayerCount; ++i) layers[i] = &owned[i];
    game::linkLevelLooks(layers);
    engine::CellLayer& ground = owned[static_cast<int>(TileLayer::ground)];
    const std::size_t before = art::blendedGroundPictures();
    for (int mask = 0; mask < 256 && art::blendedGroundPictures() < before + count; ++mask) {
        const CellCoord c{mask * 4, 400, 0};
        ground.fill({{c.x - 1, c.y - 1, 0}, {c.x + 1, c.y + 1, 0}}, &tiles().DirtFloor);
        constexpr int around[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
        for (int k = 0; k < 8; ++k)
            if (mask & (1 << k)) ground.set({c.x + around[k][0], c.y + around[k][1], 0}, &tiles().Sand);
        (void)engine::cellPicture(tiles().DirtFloor, ground, c);
    }
}

// The blended pictures among `ids` (the others are the grounds' own, never let go).
std::vector<engine::SpriteId> blendedOf(const std::vector<engine::SpriteId>& ids) {
    std::vector<engine::SpriteId> out;
    for (engine::SpriteId id : ids)
        if (SpriteAtlas::shared().name(id).starts_with("ground/blend")) out.push_back(id);
    return out;
}

std::vector<engine::Image> imagesOf(const std::vector<engine::SpriteId>& ids) {
    std::vector<engine::Image> out;
    for (engine::SpriteId id : ids) out.push_back(SpriteAtlas::shared().image(id));
    return out;
}

TEST(BlendedPictureBound, APictureLetGoComesBackTheSameToThePixel) {
    std::vector<engine::SpriteId> ids;
    std::vector<engine::Image> drawn;
    {
        DrawnLevel level;
        level.paintShores(0, 0, true);
        ids = level.picturesAround(0, 0);
        drawn = imagesOf(ids);
    }
    // Nothing holds them (no renderer drew them): all go, and other pictures take their places.
    art::trimBlendedGroundPictures(0);
    makeOtherPictures(ids.size());
    int drawnOver = 0;
    for (std::size_t i = 0; i < ids.size(); ++i)
        drawnOver += SpriteAtlas::shared().image(ids[i]).pixels != drawn[i].pixels;
    EXPECT_GT(drawnOver, 10) << "the let-go places were drawn over";

    DrawnLevel again;
    again.paintShores(0, 0, true);
    const std::vector<engine::SpriteId> back = again.picturesAround(0, 0);
    ASSERT_EQ(back.size(), ids.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        const engine::Image& now = SpriteAtlas::shared().image(back[i]);
        EXPECT_EQ(now.width, drawn[i].width);
        EXPECT_TRUE(now.pixels == drawn[i].pixels) << "picture " << i << " came back changed";
    }
}

TEST(BlendedPictureBound, PicturesOnScreenAreNeverLetGoAndTheScreenStaysTheSame) {
    DrawnLevel level;
    level.paintShores(0, 0);
    level.frame();
    const std::vector<std::uint32_t> before = level.screen();
    const std::vector<engine::SpriteId> shown = level.picturesAround(0, 0);
    const std::vector<engine::SpriteId> blended = blendedOf(shown);
    const std::set<engine::SpriteId> distinct(blended.begin(), blended.end());
    ASSERT_GT(distinct.size(), 10u);
    for (engine::SpriteId id : distinct) EXPECT_TRUE(SpriteAtlas::shared().anyHeld(std::span(&id, 1))) << id;

    art::trimBlendedGroundPictures(0);
    makeOtherPictures(distinct.size());
    EXPECT_EQ(level.picturesAround(0, 0), shown) << "the shown pictures kept their places";
    level.frame();
    EXPECT_TRUE(level.screen() == before);
    // Built again from the layers, the chunks show the same.
    level.renderer->invalidate();
    level.frame();
    EXPECT_TRUE(level.screen() == before);

    // Painted over with plain grass (the wall gone, so no shadow falls), the ground's chunks
    // let go of the pictures they showed.
    const std::vector<engine::SpriteId> onGround =
        blendedOf(level.picturesAround(0, 0, &level.layer(TileLayer::ground)));
    ASSERT_FALSE(onGround.empty());
    level.layer(TileLayer::collider).fill({{-8, -8, 0}, {8, 8, 0}}, nullptr);
    level.layer(TileLayer::ground).fill({{-8, -8, 0}, {8, 8, 0}}, &tiles().Grass);
    level.frame();
    EXPECT_FALSE(SpriteAtlas::shared().anyHeld(onGround));
}

TEST(BlendedPictureBound, BeyondTheCapChunksNotSeenLetGoAndLookTheSameWhenSeenAgain) {
    DrawnLevel level;
    level.paintShores(0, 0);
    level.paintShores(200, 0);
    level.frame();
    const std::vector<std::uint32_t> first = level.screen();
    const std::vector<engine::SpriteId> there = blendedOf(level.picturesAround(0, 0));
    ASSERT_FALSE(there.empty());
    art::setBlendedGroundPictureCap(8);
    level.look(200, 0);
    for (int i = 0; i < 40; ++i) level.frame();
    // What the view here shows may share a picture with there; the rest must be let go.
    const std::vector<engine::SpriteId> here = level.picturesAround(200, 0);
    std::vector<engine::SpriteId> onlyThere;
    for (engine::SpriteId id : there)
        if (std::find(here.begin(), here.end(), id) == here.end()) onlyThere.push_back(id);
    const bool stillHeld = SpriteAtlas::shared().anyHeld(onlyThere);
    const std::size_t kept = art::blendedGroundPictures();
    level.look(0, 0);
    level.frame();
    const std::vector<std::uint32_t> back = level.screen();
    art::setBlendedGroundPictureCap(art::blendedGroundPictureCap);
    EXPECT_FALSE(stillHeld) << "the chunks out of sight let go of their pictures";
    EXPECT_LT(kept, std::set<engine::SpriteId>(there.begin(), there.end()).size() * 2)
        << "only about what one view shows is kept";
    EXPECT_TRUE(back == first);
}

}  // namespace

// The shared-screen level against the single-player level of the same slot, both the real
// scenes of the game on a full six-layer world (every cell of every layer holds a tile, the
// collider mixing walls, fireplaces, tables and crops), every camera zoomed fully out:
//
//   R4 shared/single  one frame of the shared-screen scene (both players' views) against one
//                     frame of the single-player scene, each a whole engine frame (input,
//                     physics, UI, components) plus the software renderer drawing it.
//
// Each scene runs in its own runtime in this process, and the two frames are timed in turns
// (A B A B), so a busy machine slows both alike.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/world/LevelDataManager.h"
#include "game/world/TileAssets.h"
#include "scenes/SceneRegistry.h"

namespace {

constexpr int W = 540, H = 960;
constexpr int worldMin = -100, worldMax = 100;
constexpr double minTime = 1.5;
// Fully out: as far as the pinch and the wheel let a camera go.
constexpr float zoomedOut = 100.0f;  // JustZoom::zoomOutMax

struct Level {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
    int cameras = 0;

    explicit Level(int buildIndex) {
        engine::Log::setEchoToStderr(false);
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tilegarden-bench-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
        rt = std::make_unique<engine::Runtime>(dir, 1);
        scenes::registerAll(rt->scenes);
        backend = std::make_unique<engine::HeadlessBackend>(W, H, 1.0 / 60);
        engine = std::make_unique<engine::Engine>(*rt, *backend);
        rt->input.setScreenSize(W, H);
        engine::Files::writeWhole(rt->files.path("SaveFileSlot0_json.txt"), "Bench|full world|0Q0Q-10|15|11.0.0,");
        engine->start(buildIndex);
        engine->runFrame();
        fill(*rt->activeScene()->findComponent<game::LevelDataManager>());
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<engine::RenderDevice>(sdl);
        renderer = std::make_unique<engine::SceneRenderer>(*device);
        // Past the black start panel; then two seconds more, so the chunk cache has seen every
        // chunk and every animation frame, as after the first seconds of looking at a map.
        for (int i = 0; i < 200; ++i) frame();
    }
    ~Level() {
        renderer.reset();
        device.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        engine.reset();
        backend.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static void fill(game::LevelDataManager& data) {
        const game::TileAssets& t = game::tileAssets();
        const engine::TileAsset* colliderMix[] = {&t.GreyWallRuleTile, &t.FireplaceFullAniTile, &t.Table,
                                                  &t.crop(3, 2)};
        for (int x = worldMin; x <= worldMax; ++x)
            for (int y = worldMin; y <= worldMax; ++y) {
                const engine::CellCoord c{x, y, 0};
                data._groundTilemap->set(c, &t.Grass);
                data._liquidTilemap->set(
                    c, (x + y) % 7 ? &t.WaterBase : static_cast<const engine::TileAsset*>(&t.LavaAniTile));
                data._waterfallTilemap->set(c, &t.Waterfall);
                data._cliffFaceTilemap->set(c, &t.CliffFace);
                data._cliffEdgeTilemap->set(c, &t.CliffLowerEdge);
                data._colliderTilemap->set(c, colliderMix[(x * 3 + y) & 3]);
            }
    }

    void frame() {
        engine::Scene& scene = *rt->activeScene();
        cameras = 0;
        for (engine::Camera* c : scene.findComponents<engine::Camera>()) {
            c->orthographicSize = zoomedOut;
            if (c->isActiveAndEnabled()) ++cameras;
        }
        engine->runFrame();
        renderer->render(*rt->activeScene(), *rt, W, H);
        SDL_RenderFlush(sdl);
    }
};

Level& single() {
    static Level level(1);
    return level;
}
Level& shared() {
    static Level level(2);
    return level;
}

void SharedAgainstSingle(benchmark::State& state) {
    Level &a = shared(), &b = single();
    bench::alternate(state, {[&] { a.frame(); }}, {[&] { b.frame(); }}, {.batch = 1, .clock = bench::Clock::Cpu});
}
BENCHMARK(SharedAgainstSingle)->MinTime(minTime);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::runAndReport(argc, argv, {{"R4 shared/single", "SharedAgainstSingle", 2.2}});
    std::printf("R4 views drawn: %d shared, %d single\n", shared().cameras, single().cameras);
    return status;
}

// Grounds that blend, against the same map drawn as before they did, on the software
// renderer at the phone's 540 x 960 and the level camera's zoom: a grass field with sand,
// dirt and flowered patches, a pond on the liquid layer and walled rooms on the collider
// layer. The blended map's grounds carry their looks (variants, borders, shadows) and its
// layers are linked; the plain map shows each tile's own picture.
//
//   R10  a rebuild of every chunk picture in view (the cache emptied, then one frame) of the
//        blended map / the same rebuild of the plain map. The blended pictures were made once
//        before (as they are a moment after a level opens); the first frame of each map, when
//        the blended one also draws its pictures, is printed for information.
//   R10b a twenty-cell stamp of sand and grass in turns across a chunk corner of the blended
//        map, and the chunks rebuilt for it (the stamp's cells and the cells they border lie
//        in four chunks).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "RatioReport.h"
#include "SoftwareScreen.h"
#include "art/TileArt.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"

namespace {

constexpr int W = 540, H = 960;
constexpr double frameTime = 1.0 / 60.0;
constexpr double minTime = 1.5;

// The tiles of one map: with their looks, or plain.
struct Tiles {
    engine::PlainTile grass, flowery, sand, dirt, water;
    engine::RuleTile wall;
    explicit Tiles(bool blended) {
        struct G {
            engine::PlainTile* tile;
            int code;
        } grounds[] = {{&grass, 11}, {&flowery, 12}, {&sand, 10}, {&dirt, 72}, {&water, 13}};
        for (const G& g : grounds) {
            g.tile->sprite = art::tileSprite(g.code);
            if (blended) g.tile->ground = art::groundLook(g.code);
        }
        wall.spriteForMask = art::ruleTileSprites(0);
        wall.sprite = art::ruleTileDefault(0);
        wall.castsShadow = blended;
    }
};

struct World : bench::SoftwareScreen {
    Tiles tiles;
    std::unique_ptr<engine::Runtime> rt;
    engine::CellLayer *ground = nullptr, *liquid = nullptr, *collider = nullptr;
    double firstFrame = 0;

    explicit World(bool blended) : tiles(blended) {
        engine::Log::setEchoToStderr(false);
        rt = std::make_unique<engine::Runtime>(std::filesystem::temp_directory_path().string(), 1);
        rt->input.setScreenSize(W, H);
        rt->scenes.registerScene(1, "Bench", [&](engine::Scene& s) {
            engine::SceneObject& cam = s.createObject("Main Camera");
            // The pond's north shore and a chunk corner (0, 16) in view.
            cam.setPosition({0.5f, 8.5f, -10});
            cam.addComponent<engine::Camera>().orthographicSize = 15;
            const char* names[] = {"Ground", "Liquid", "Collider"};
            engine::CellLayer* made[3];
            for (int i = 0; i < 3; ++i) {
                made[i] = &s.createObject(names[i]).addComponent<engine::CellLayer>();
                made[i]->sortOrder = i == 2 ? 5 : i;
            }
            ground = made[0], liquid = made[1], collider = made[2];
            if (blended) {
                engine::CellLayer* const grounds[] = {ground, liquid};
                engine::linkGroundLayers(grounds, collider);
            }
            paint();
        });
        rt->scenes.load(1);
        rt->scenes.applyPendingLoad();
        openScreen(W, H);
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (int i = 0; i < 30; ++i) frame();
    }
    ~World() { closeScreen(); }
    // The same map on both sides: patches and a pond from one seed, rooms on a grid.
    void paint() {
        ground->fill({{-100, -100, 0}, {100, 100, 0}}, &tiles.grass);
        std::mt19937 rng(10);
        std::uniform_int_distribution<int> at(-100, 100), radius(2, 6), which(0, 2);
        const engine::TileAsset* patch[] = {&tiles.sand, &tiles.dirt, &tiles.flowery};
        for (int i = 0; i < 600; ++i) {
            const int cx = at(rng), cy = at(rng), r = radius(rng);
            const engine::TileAsset* t = patch[which(rng)];
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) ground->set({x, y, 0}, t);
        }
        for (int y = -6; y <= 6; ++y)
            for (int x = -4; x <= 9; ++x)
                if ((x - 2) * (x - 2) / 2 + y * y <= 30) {
                    ground->set({x, y, 0}, nullptr);
                    liquid->set({x, y, 0}, &tiles.water);
                }
        for (int ry = -90; ry <= 90; ry += 20)
            for (int rx = -90; rx <= 90; rx += 20)
                for (int k = 0; k < 7; ++k) {
                    collider->set({rx + k, ry, 0}, &tiles.wall), collider->set({rx + k, ry + 6, 0}, &tiles.wall);
                    collider->set({rx, ry + k, 0}, &tiles.wall), collider->set({rx + 6, ry + k, 0}, &tiles.wall);
                }
    }
    engine::Scene& scene() { return *rt->activeScene(); }
    void frame() {
        rt->time.advance(frameTime);
        renderer->render(scene(), *rt, W, H);
        SDL_RenderFlush(sdl);
    }
};

World& blendedWorld() {
    static World w(true);
    return w;
}
World& plainWorld() {
    static World w(false);
    return w;
}

constexpr bench::TurnOptions frames{.batch = 1, .clock = bench::Clock::Cpu};

int chunksRebuilt = 0;
void BlendedRebuildAgainstPlain(benchmark::State& state) {
    World &blended = blendedWorld(), &plain = plainWorld();
    bench::alternate(state, {[&] { blended.frame(); }, [&] { blended.renderer->invalidate(); }},
                     {[&] { plain.frame(); }, [&] { plain.renderer->invalidate(); }}, frames);
    chunksRebuilt = blended.renderer->stats().tiles.batchesBuilt;
}
BENCHMARK(BlendedRebuildAgainstPlain)->MinTime(minTime);

int maxStampRebuilt = 0;
void BlendedStampAgainstIdle(benchmark::State& state) {
    World& w = blendedWorld();
    bool sand = true;
    bench::alternate(state, {[&] {
                         for (int y = 14; y < 18; ++y)
                             for (int x = -3; x < 2; ++x)
                                 w.ground->set({x, y, 0}, sand ? &w.tiles.sand : &w.tiles.grass);
                         sand = !sand;
                         w.frame();
                         maxStampRebuilt = std::max(maxStampRebuilt, w.renderer->stats().tiles.batchesBuilt);
                     }},
                     {[&] { w.frame(); }}, frames);
}
BENCHMARK(BlendedStampAgainstIdle)->MinTime(minTime);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::runAndReport(argc, argv,
                                           {{"R10 blended rebuild/plain rebuild", "BlendedRebuildAgainstPlain", 2.0},
                                            {"R10b blended stamp/idle", "BlendedStampAgainstIdle", 1.5}});
    std::printf("R10 chunk pictures rebuilt a turn: %d\n", chunksRebuilt);
    std::printf("R10 first frame (blended pictures drawn): %.1f ms against %.1f ms plain\n",
                blendedWorld().firstFrame * 1e3, plainWorld().firstFrame * 1e3);
    std::printf("R10b chunks rebuilt per stamp: %d (target <= 4)\n", maxStampRebuilt);
    return status;
}

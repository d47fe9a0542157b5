// Drawing tile maps: the chunk cache against the simple way (one SDL_RenderCopy per
// non-empty tile of every layer, every frame, picking rule-tile pictures as it goes), both on
// the software renderer, on the same map: all 201 x 201 cells in view, all six layers full,
// lava on the liquid layer and grey walls on the collider layer. A frame's cost is the CPU
// time to prepare it and have the software renderer carry it out (SDL_RenderFlush).
//
//   R1: our frame / the simple way's frame, and our draw calls against chunks x layers
//   R2: the same map with every cell of every layer animated / the map of R1 (the collider
//       layer burns with fireplaces, as opaque as the walls they replace); and, as a check
//       that animating costs nothing by itself, see-through flames on every collider cell
//       over five animated layers / the same map showing the same pictures standing still
//   R3: a frame in which a twenty-cell stamp lands / an idle frame, and the chunks rebuilt
//   R5: the see-through map at the level camera's own zoom / one copy per tile in view
//   R1b: the same at the farthest zoom a player can reach / one copy per tile in view
//   R6: the static map at the level's zoom behind a turning sky it hides / without a sky
//
// Frames are timed once the cache is warm (every chunk picture and animation frame seen),
// which is what a player sees after the first second of looking at a map.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "RatioReport.h"
#include "SoftwareScreen.h"
#include "art/TileArt.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sky.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"

namespace {

constexpr int W = 540, H = 960;
constexpr int worldMin = -100, worldMax = 100;
constexpr double frameTime = 1.0 / 60.0;
// Long enough runs that a busy machine's hiccups average out of the ratios.
constexpr double minTime = 1.5;
// Google Benchmark names a run with a minimum time after it.
struct Assets {
    engine::PlainTile grass, waterfall, cliffFace, cliffEdge, pottery;
    engine::AnimatedTile lava, highlight, portal, fireplace, fireBlue, fireGreen, flame;
    engine::PlainTile still[6];  // first frames of animations, standing still
    engine::RuleTile greyWall;

    static void animate(engine::AnimatedTile& t, int kind) {
        const art::Animation a = art::animatedTile(kind);
        t.frames = a.frames;
        t.sprite = a.frames.front();
        t.minSpeed = t.maxSpeed = a.framesPerSecond;
    }
    Assets() {
        grass.sprite = art::tileSprite(11);
        waterfall.sprite = art::tileSprite(21);
        cliffFace.sprite = art::tileSprite(15);
        cliffEdge.sprite = art::tileSprite(25);
        pottery.sprite = art::tileSprite(112);
        animate(lava, 0), animate(highlight, 1), animate(portal, 9), animate(fireplace, 6), animate(fireBlue, 3),
            animate(flame, 2);
        animate(fireGreen, 5);
        greyWall.spriteForMask = art::ruleTileSprites(0);
        greyWall.sprite = art::ruleTileDefault(0);
    }
};

Assets& assets() {
    static Assets a;
    return a;
}

// One map in its own scene, drawn by its own software renderer.
struct World : bench::SoftwareScreen {
    std::unique_ptr<engine::Runtime> rt;
    std::vector<engine::CellLayer*> layers;

    enum class Map { Static, Animated, SeeThroughStill, SeeThroughAnimated };

    // `orthographicSize` 0 shows the whole width of the world on the phone's portrait screen.
    explicit World(Map map, float orthographicSize = 0, bool sky = false) {
        engine::Log::setEchoToStderr(false);
        rt = std::make_unique<engine::Runtime>(std::filesystem::temp_directory_path().string(), 1);
        rt->input.setScreenSize(W, H);
        Assets& a = assets();
        const engine::TileAsset* fill[6] = {&a.grass, &a.lava, &a.waterfall, &a.cliffFace, &a.cliffEdge, &a.greyWall};
        if (map == Map::Animated) {
            const engine::TileAsset* animated[6] = {&a.highlight, &a.lava,      &a.portal,
                                                    &a.fireBlue,  &a.fireGreen, &a.fireplace};
            std::copy(animated, animated + 6, fill);
        }
        if (map == Map::SeeThroughAnimated || map == Map::SeeThroughStill) {
            const engine::AnimatedTile* animated[6] = {&a.highlight, &a.lava,      &a.portal,
                                                       &a.fireBlue,  &a.fireGreen, &a.flame};
            for (int i = 0; i < 6; ++i) {
                if (map == Map::SeeThroughAnimated) {
                    fill[i] = animated[i];
                } else {
                    a.still[i].sprite = animated[i]->frames.front();
                    fill[i] = &a.still[i];
                }
            }
        }
        rt->scenes.registerScene(1, "Bench", [&](engine::Scene& s) {
            engine::SceneObject& cam = s.createObject("Main Camera");
            cam.setPosition({0.5f, 0.5f, -10});
            cam.addComponent<engine::Camera>().orthographicSize =
                orthographicSize > 0 ? orthographicSize : 100.5f * H / W;
            if (sky) s.service<engine::Sky>().setFloat("_Rotation", 30);
            const char* names[6] = {"Ground", "Liquid", "Waterfall", "CliffFace", "CliffEdge", "Collider"};
            for (int i = 0; i < 6; ++i) {
                auto& l = s.createObject(names[i]).addComponent<engine::CellLayer>();
                l.sortOrder = i;
                for (int y = worldMin; y <= worldMax; ++y)
                    for (int x = worldMin; x <= worldMax; ++x) l.set({x, y, 0}, fill[i]);
                layers.push_back(&l);
            }
        });
        rt->scenes.load(1);
        rt->scenes.applyPendingLoad();
        openScreen(W, H);
        // Warm the cache: two seconds of game time shows every frame of every animation.
        for (int i = 0; i < 120; ++i) frame();
    }
    ~World() { closeScreen(); }
    engine::Scene& scene() { return *rt->activeScene(); }
    void frame() {
        rt->time.advance(frameTime);
        renderer->render(scene(), *rt, W, H);
        SDL_RenderFlush(sdl);
    }
};

World& staticWorld() {
    static World w(World::Map::Static);
    return w;
}
World& animatedWorld() {
    static World w(World::Map::Animated);
    return w;
}
World& seeThroughStillWorld() {
    static World w(World::Map::SeeThroughStill);
    return w;
}
World& seeThroughAnimatedWorld() {
    static World w(World::Map::SeeThroughAnimated);
    return w;
}
// The level camera's own zoom, and the farthest a player can zoom out.
constexpr float defaultZoom = 15, farthestZoom = 100;

// The simple way, one frame of it: the camera's view and one SDL_RenderCopy per tile, its
// picture picked as it goes. `visitTiles(copy)` calls copy(layer, x, y, tile) for each tile.
template <class VisitTiles>
void simpleFrame(World& w, VisitTiles&& visitTiles) {
    w.rt->time.advance(frameTime);
    engine::RenderDevice& d = *w.device;
    SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
    SDL_RenderClear(w.sdl);
    const engine::Camera& cam = *w.scene().findComponent<engine::Camera>();
    const float ppu = cam.pixelsPerUnit();
    const engine::Vec3 c = cam.object().position();
    const double t = w.rt->time.time();
    visitTiles([&](const engine::CellLayer& layer, int x, int y, const engine::TileAsset* tile) {
        engine::SpriteId s = tile->sprite;
        if (tile->kind() == engine::TileKind::Rule) {
            const auto* rule = static_cast<const engine::RuleTile*>(tile);
            s = rule->spriteFor(rule->neighbourMask(layer, {x, y, 0}));
        } else if (tile->kind() == engine::TileKind::Animated) {
            s = static_cast<const engine::AnimatedTile*>(tile)->frameAt(t);
        }
        const engine::AtlasPlace p = d.place(s);
        const SDL_Rect src{p.x, p.y, p.w, p.h};
        const int x0 = static_cast<int>(W / 2.0f + (x - c.x) * ppu);
        const int x1 = static_cast<int>(W / 2.0f + (x + 1 - c.x) * ppu);
        const int y0 = static_cast<int>(H / 2.0f - (y + 1 - c.y) * ppu);
        const int y1 = static_cast<int>(H / 2.0f - (y - c.y) * ppu);
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopy(w.sdl, d.atlasTexture(), &src, &dst);
    });
    SDL_RenderFlush(w.sdl);
}

// Every tile of every layer, bottom layer first.
void peerFrame(World& w) {
    simpleFrame(w, [&](auto&& copy) {
        for (const engine::CellLayer* layer : w.layers)
            layer->forEachChunk([&](const engine::CellLayer::Chunk& ch) {
                for (int ly = 0; ly < 16; ++ly)
                    for (int lx = 0; lx < 16; ++lx)
                        if (const engine::TileAsset* tile = ch.at(lx, ly))
                            copy(*layer, ch.coord.x * 16 + lx, ch.coord.y * 16 + ly, tile);
            });
    });
}

// For a view that does not show the whole world: only the tiles in the camera's view.
void visiblePeerFrame(World& w) {
    const engine::Rect view = w.scene().findComponent<engine::Camera>()->worldView();
    const int x0 = static_cast<int>(std::floor(view.x)), x1 = static_cast<int>(std::ceil(view.x + view.w)) - 1;
    const int y0 = static_cast<int>(std::floor(view.y)), y1 = static_cast<int>(std::ceil(view.y + view.h)) - 1;
    simpleFrame(w, [&](auto&& copy) {
        for (const engine::CellLayer* layer : w.layers)
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (const engine::TileAsset* tile = layer->get({x, y, 0})) copy(*layer, x, y, tile);
    });
}

// Frames are a few milliseconds: timed on the thread's own clock, one a turn.
constexpr bench::TurnOptions frames{.batch = 1, .clock = bench::Clock::Cpu};

// Draw calls of the last frame, and the visible chunks of all layers (drawn or hidden).
int r1DrawCalls = 0, r1ChunkLayers = 0;
void ChunksAgainstPeer(benchmark::State& state) {
    World& w = staticWorld();
    bench::alternate(state, {[&] { w.frame(); }}, {[&] { peerFrame(w); }}, frames);
    w.frame();
    r1DrawCalls = w.renderer->stats().drawCalls;
    r1ChunkLayers = w.renderer->stats().tiles.chunksDrawn + w.renderer->stats().tiles.chunksHidden;
}
BENCHMARK(ChunksAgainstPeer)->MinTime(minTime);

void AnimatedAgainstStatic(benchmark::State& state) {
    World &animated = animatedWorld(), &still = staticWorld();
    bench::alternate(state, {[&] { animated.frame(); }}, {[&] { still.frame(); }}, frames);
}
BENCHMARK(AnimatedAgainstStatic)->MinTime(minTime);

void SeeThroughAnimatedAgainstStill(benchmark::State& state) {
    World &animated = seeThroughAnimatedWorld(), &still = seeThroughStillWorld();
    bench::alternate(state, {[&] { animated.frame(); }}, {[&] { still.frame(); }}, frames);
}
BENCHMARK(SeeThroughAnimatedAgainstStill)->MinTime(minTime);

// R5: the see-through map at the level's own zoom; R1b: the same map zoomed out as far as a
// player can, each against one copy per tile in view.
void SeeThroughAgainstPeer(benchmark::State& state) {
    static World w(World::Map::SeeThroughAnimated, defaultZoom);
    bench::alternate(state, {[&] { w.frame(); }}, {[&] { visiblePeerFrame(w); }}, frames);
}
BENCHMARK(SeeThroughAgainstPeer)->MinTime(minTime);

void SeeThroughFarAgainstPeer(benchmark::State& state) {
    static World w(World::Map::SeeThroughAnimated, farthestZoom);
    bench::alternate(state, {[&] { w.frame(); }}, {[&] { visiblePeerFrame(w); }}, frames);
}
BENCHMARK(SeeThroughFarAgainstPeer)->MinTime(minTime);

// R6: the turning sky behind opaque ground that hides all of it, against the same frame of a
// scene without a sky.
void HiddenSkyAgainstNoSky(benchmark::State& state) {
    static World withSky(World::Map::Static, defaultZoom, true), without(World::Map::Static, defaultZoom);
    bench::alternate(state, {[&] { withSky.frame(); }}, {[&] { without.frame(); }}, frames);
    if (withSky.renderer->stats().skies != 0) state.SkipWithError("the hidden sky was drawn");
}
BENCHMARK(HiddenSkyAgainstNoSky)->MinTime(minTime);

// A 5 x 4 stamp across a chunk corner, alternating pottery and grey walls so every stamp
// really changes the cells and the walls' pictures around it, against an idle frame of the
// same map.
int maxRebuilt = 0;
std::size_t touchedChunks = 0;
void StampAgainstIdle(benchmark::State& state) {
    World& w = staticWorld();
    engine::CellLayer& collider = *w.layers.back();
    Assets& a = assets();
    bool pottery = true;
    std::set<std::pair<int, int>> touched;
    for (int y = 14; y < 18; ++y)
        for (int x = 13; x < 18; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touched.insert({(x + dx) >> 4, (y + dy) >> 4});
    touchedChunks = touched.size();
    bench::alternate(
        state, {[&] {
            for (int y = 14; y < 18; ++y)
                for (int x = 13; x < 18; ++x)
                    collider.set({x, y, 0}, pottery ? static_cast<const engine::TileAsset*>(&a.pottery) : &a.greyWall);
            pottery = !pottery;
            w.frame();
            maxRebuilt = std::max(maxRebuilt, w.renderer->stats().tiles.batchesBuilt);
        }},
        {[&] { w.frame(); }}, frames);
}
BENCHMARK(StampAgainstIdle)->MinTime(minTime);

}  // namespace

int main(int argc, char** argv) {
    const int status =
        bench::runAndReport(argc, argv,
                            {{"R1 frame/peer", "ChunksAgainstPeer", 0.1},
                             {"R2 animated/static", "AnimatedAgainstStatic", 1.15},
                             {"R2 see-through animated/still", "SeeThroughAnimatedAgainstStill", 1.15},
                             {"R3 stamp/idle", "StampAgainstIdle", 1.5},
                             {"R5 see-through frame/peer", "SeeThroughAgainstPeer", 1.0},
                             {"R6 hidden sky/no sky", "HiddenSkyAgainstNoSky", 1.05},
                             {"R1b see-through frame/peer at zoom 100", "SeeThroughFarAgainstPeer", 0.2}});
    // A few: the background, the sprites' batch, the UI.
    std::printf("R1 draw calls: %d (target <= %d)\n", r1DrawCalls, r1ChunkLayers + 5);
    std::printf("R3 chunks rebuilt per stamp: %d (target <= %zu)\n", maxRebuilt, touchedChunks);
    return status;
}

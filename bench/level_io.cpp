// Saving and loading a level whose six layers are all full (201 x 201 cells each), through
// the real level scene's data manager, against the physical floor (one fopen + fwrite +
// fclose, one whole-file read of the same bytes) and against the simple way (ostringstream
// to save, istringstream to load). Also times a whole default grass background.
//
// Files go to /dev/shm when it exists, so the figures measure our work rather than the disk's
// sync latency (the crash-safe write syncs; the bare fwrite does not). Set TG_BENCH_DIR to
// measure elsewhere.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/TileLayer.h"
#include "game/world/LevelDataManager.h"
#include "scenes/SceneRegistry.h"

namespace {

struct World {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Engine> engine;
    game::LevelDataManager* data = nullptr;
    std::string slotPath, floorPath;
    std::string savedText;

    World() {
        engine::Log::setEchoToStderr(false);
        std::string base = std::getenv("TG_BENCH_DIR") ? std::getenv("TG_BENCH_DIR")
                           : std::filesystem::is_directory("/dev/shm")
                               ? "/dev/shm"
                               : std::filesystem::temp_directory_path().string();
        std::string tmpl = base + "/tilegarden-bench-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
        rt = std::make_unique<engine::Runtime>(dir, 1);
        scenes::registerAll(rt->scenes);
        backend = std::make_unique<engine::HeadlessBackend>(540, 960, 1.0 / 60);
        engine = std::make_unique<engine::Engine>(*rt, *backend);
        engine::Files::writeWhole(rt->files.path("SaveFileSlot0_json.txt"), "Bench|full world|0Q0Q-10|15|11.0.0,");
        engine->start(1);
        engine->runFrame();
        data = rt->activeScene()->findComponent<game::LevelDataManager>();
        slotPath = rt->files.path(data->saveFileSlot);
        floorPath = rt->files.path("floor.txt");
        fill();
        data->SaveLvlInfo();
        savedText = engine::Files::readWhole(slotPath).text;
    }
    ~World() {
        engine.reset();
        backend.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Every layer full; the collider mixes rule, animated and plain tiles.
    void fill() {
        const game::TileAssets& t = game::tileAssets();
        const engine::TileAsset* colliderMix[] = {&t.GreyWallRuleTile, &t.FireplaceFullAniTile, &t.Table,
                                                  &t.crop(3, 2)};
        for (int x = -100; x <= 100; ++x)
            for (int y = -100; y <= 100; ++y) {
                const engine::CellCoord c{x, y, 0};
                data->_groundTilemap->set(c, &t.Grass);
                data->_liquidTilemap->set(
                    c, (x + y) % 7 ? &t.WaterBase : static_cast<const engine::TileAsset*>(&t.LavaAniTile));
                data->_waterfallTilemap->set(c, &t.Waterfall);
                data->_cliffFaceTilemap->set(c, &t.CliffFace);
                data->_cliffEdgeTilemap->set(c, &t.CliffLowerEdge);
                data->_colliderTilemap->set(c, colliderMix[(x * 3 + y) & 3]);
            }
    }
    void clearLayers() {
        for (engine::TileLayer* l : data->layers()) l->clearAll();
    }
};

World& world() {
    static World w;
    return w;
}

void BM_SaveFloor(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        std::FILE* f = std::fopen(w.floorPath.c_str(), "wb");
        std::fwrite(w.savedText.data(), 1, w.savedText.size(), f);
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.savedText.size()));
}

void BM_SaveGame(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) benchmark::DoNotOptimize(w.data->SaveLvlInfo());
}

void BM_SavePeer(benchmark::State& state) {
    World& w = world();
    const game::TileAssets& assets = game::tileAssets();
    for (auto _ : state) {
        std::ostringstream out;
        out << std::setprecision(7) << "Bench" << '|' << "full world" << '|' << 0.f << 'Q' << 0.f << 'Q' << -10.f << '|'
            << 15.f << '|';
        for (engine::TileLayer* layer : w.data->layers())
            layer->forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* tile) {
                if (auto code = assets.saveCode(tile)) out << *code << '.' << c.x << '.' << c.y << ',';
            });
        engine::Files::writeWhole(w.slotPath, out.str());
    }
}

void BM_LoadFloor(benchmark::State& state) {
    World& w = world();
    std::string buf;
    for (auto _ : state) {
        std::FILE* f = std::fopen(w.slotPath.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        buf.resize(static_cast<std::size_t>(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
        std::fclose(f);
    }
}

void BM_LoadGame(benchmark::State& state) {
    World& w = world();
    engine::Files::writeWhole(w.slotPath, w.savedText);
    for (auto _ : state) {
        state.PauseTiming();
        w.clearLayers();
        state.ResumeTiming();
        w.data->Load();
    }
    if (w.data->_colliderTilemap->tileCount() != 201 * 201) state.SkipWithError("the level did not load whole");
}

void BM_LoadPeer(benchmark::State& state) {
    World& w = world();
    const game::TileAssets& assets = game::tileAssets();
    const game::LevelLayers layers = w.data->layers();
    for (auto _ : state) {
        state.PauseTiming();
        w.clearLayers();
        state.ResumeTiming();
        std::istringstream in(engine::Files::readWhole(w.slotPath).text);
        std::string name, description, spawn, camera;
        std::getline(in, name, '|');
        std::getline(in, description, '|');
        std::getline(in, spawn, '|');
        std::getline(in, camera, '|');
        std::istringstream spawnIn(spawn);
        float x, y, z;
        char q;
        spawnIn >> x >> q >> y >> q >> z;
        w.data->playerIcon->setPosition({x, y, z});
        int code, cx, cy;
        char dot1, dot2, comma;
        while (in >> code >> dot1 >> cx >> dot2 >> cy >> comma)
            if (const game::LoadEntry* e = assets.loadEntry(code))
                layers[static_cast<int>(e->layer)]->set({cx, cy, 0}, e->tile);
    }
    if (w.data->_colliderTilemap->tileCount() != 201 * 201) state.SkipWithError("the level did not load whole");
}

// The new-level path: fill, save, then the three scatter steps as the routine runs them.
void BM_GrassBackground(benchmark::State& state) {
    World& w = world();
    engine::Runtime& rt = *w.rt;
    for (auto _ : state) {
        state.PauseTiming();
        w.clearLayers();
        rt.prefs.set("backgroundDefaultTile", 0);
        state.ResumeTiming();
        w.data->LoadDefaultTiles();
        for (int step = 0; step < 3; ++step) {
            rt.time.advance(0.11);
            rt.activeScene()->resumeRoutines();
        }
    }
}

BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePeer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPeer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrassBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    World& w = world();
    std::printf("level: %zu bytes, %d entries, files in %s\n", w.savedText.size(), 6 * 201 * 201, w.dir.c_str());
    const bool all = bench::reportRatios(reporter,
                                         {{"S1 save/fwrite", "BM_SaveGame", "BM_SaveFloor", 3},
                                          {"S1 save/peer", "BM_SaveGame", "BM_SavePeer", 0.15},
                                          {"S2 load/read", "BM_LoadGame", "BM_LoadFloor", 5},
                                          {"S2 load/peer", "BM_LoadGame", "BM_LoadPeer", 0.2}},
                                         bench::Clock::Real);
    if (const auto* g = reporter.find("BM_GrassBackground"))
        std::printf("G1 grass background ms: %.2f (target <= 16)\n", g->real);
    return all ? 0 : 1;
}

// Saving and loading a level whose six layers are all full, through the real level scene's
// data manager, each figure a pair run in turns:
//
//   S1 save/fwrite  a save of the 201 x 201 world against one fopen + fwrite + fclose of the
//                   same bytes;  S1 save/peer  against the simple way (ostringstream).
//   S2 load/read    a load from the slot file against reading that file and placing the
//                   same entries already parsed (through the loader's own placer);
//                   S2 load/peer  against the simple way (istringstream).
//   S3 load, save   the 402 x 402 world (four times the tiles) against the 201 x 201 world.
//   L1 console      a load plus a save with standard error on a pseudo-terminal (something
//                   reads it, as a terminal window does) against standard error on /dev/null.
//   G1              a whole default grass background, in milliseconds.
//
// Files go to /dev/shm when it exists, so the figures measure our work rather than the disk's
// sync latency (the crash-safe write syncs; the bare fwrite does not). Set TG_BENCH_DIR to
// measure elsewhere.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Console.h"
#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelTextReader.h"
#include "scenes/SceneRegistry.h"

namespace {

std::string benchBase() {
    if (const char* dir = std::getenv("TG_BENCH_DIR")) return dir;
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

// A level scene of slot 0 whose world is the square -half..half-1 (or ..half for the game's
// own 201 x 201 world), every layer full; the collider mixes rule, animated and plain tiles.
struct World {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Engine> engine;
    game::LevelDataManager* data = nullptr;
    std::string slotPath, floorPath;
    std::string savedText;
    std::vector<game::LevelEntry> entries;  // the slot file's entries, parsed once
    int cells = 0;

    World(int lo, int hi) {
        engine::Log::setEchoToStderr(false);
        std::string tmpl = benchBase() + "/tilegarden-bench-XXXXXX";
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
        fill(lo, hi);
        cells = (hi - lo + 1) * (hi - lo + 1);
        data->SaveLvlInfo();
        savedText = engine::Files::readWhole(slotPath).text;
        struct Collect : game::LevelTextSink {
            std::vector<game::LevelEntry>& out;
            explicit Collect(std::vector<game::LevelEntry>& o) : out(o) {}
            void onEntries(const game::LevelEntry* e, std::size_t n) override { out.insert(out.end(), e, e + n); }
        } collect(entries);
        game::readLevelText(savedText, collect);
    }
    ~World() {
        engine.reset();
        backend.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void fill(int lo, int hi) {
        const game::TileAssets& t = game::tileAssets();
        const engine::TileAsset* colliderMix[] = {&t.GreyWallRuleTile, &t.FireplaceFullAniTile, &t.Table,
                                                  &t.crop(3, 2)};
        for (int x = lo; x <= hi; ++x)
            for (int y = lo; y <= hi; ++y) {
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
        for (engine::CellLayer* l : data->layers()) l->clearAll();
    }
    bool loadedWhole() const { return data->_colliderTilemap->tileCount() == cells; }

    // The sides of the pairs.
    void save() { benchmark::DoNotOptimize(data->SaveLvlInfo()); }
    void load() { data->Load(); }
    void writeFloor() {
        std::FILE* f = std::fopen(floorPath.c_str(), "wb");
        std::fwrite(savedText.data(), 1, savedText.size(), f);
        std::fclose(f);
    }
    void readAndPlace() {
        const engine::ReadResult read = engine::Files::readWhole(slotPath);
        benchmark::DoNotOptimize(read.text.data());
        game::TilePlacer placer(data->layers());
        placer.onEntries(entries.data(), entries.size());
    }
    void savePeer() {
        const game::TileAssets& assets = game::tileAssets();
        std::ostringstream out;
        out << std::setprecision(7) << "Bench" << '|' << "full world" << '|' << 0.f << 'Q' << 0.f << 'Q' << -10.f << '|'
            << 15.f << '|';
        for (engine::CellLayer* layer : data->layers())
            layer->forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* tile) {
                if (auto code = assets.saveCode(tile)) out << *code << '.' << c.x << '.' << c.y << ',';
            });
        engine::Files::writeWhole(slotPath, out.str());
    }
    void loadPeer() {
        const game::TileAssets& assets = game::tileAssets();
        const game::LevelLayers layers = data->layers();
        std::istringstream in(engine::Files::readWhole(slotPath).text);
        std::string name, description, spawn, camera;
        std::getline(in, name, '|');
        std::getline(in, description, '|');
        std::getline(in, spawn, '|');
        std::getline(in, camera, '|');
        std::istringstream spawnIn(spawn);
        float x, y, z;
        char q;
        spawnIn >> x >> q >> y >> q >> z;
        data->playerIcon->setPosition({x, y, z});
        int code, cx, cy;
        char dot1, dot2, comma;
        while (in >> code >> dot1 >> cx >> dot2 >> cy >> comma)
            if (const game::LoadEntry* e = assets.loadEntry(code))
                layers[static_cast<int>(e->layer)]->set({cx, cy, 0}, e->tile);
    }
};

World& world() {
    static World w(-100, 100);
    return w;
}
World& bigWorld() {
    static World w(-201, 200);
    return w;
}

// Loads and saves take milliseconds: timed on the thread's own clock, one a turn.
constexpr bench::TurnOptions levelTurns{.batch = 1, .clock = bench::Clock::Cpu};

void SaveAgainstFwrite(benchmark::State& state) {
    World& w = world();
    bench::alternate(state, {[&] { w.save(); }}, {[&] { w.writeFloor(); }}, levelTurns);
}

void SaveAgainstPeer(benchmark::State& state) {
    World& w = world();
    bench::alternate(state, {[&] { w.save(); }}, {[&] { w.savePeer(); }}, levelTurns);
    w.save();
}

void LoadAgainstReadAndPlace(benchmark::State& state) {
    World& w = world();
    w.save();
    bench::alternate(state, {[&] { w.load(); }, [&] { w.clearLayers(); }},
                     {[&] { w.readAndPlace(); }, [&] { w.clearLayers(); }}, levelTurns);
    if (!w.loadedWhole()) state.SkipWithError("the level did not load whole");
}

void LoadAgainstPeer(benchmark::State& state) {
    World& w = world();
    w.save();
    bench::alternate(state, {[&] { w.load(); }, [&] { w.clearLayers(); }},
                     {[&] { w.loadPeer(); }, [&] { w.clearLayers(); }}, levelTurns);
    if (!w.loadedWhole()) state.SkipWithError("the level did not load whole");
}

void LoadBigAgainstSmall(benchmark::State& state) {
    World &big = bigWorld(), &small = world();
    big.save();
    small.save();
    bench::alternate(state, {[&] { big.load(); }, [&] { big.clearLayers(); }},
                     {[&] { small.load(); }, [&] { small.clearLayers(); }}, levelTurns);
    if (!big.loadedWhole() || !small.loadedWhole()) state.SkipWithError("a level did not load whole");
}

void SaveBigAgainstSmall(benchmark::State& state) {
    World &big = bigWorld(), &small = world();
    bench::alternate(state, {[&] { big.save(); }}, {[&] { small.save(); }}, levelTurns);
}

void ConsoleTerminalAgainstNull(benchmark::State& state) {
    World& w = world();
    w.save();
    bench::Console console;
    if (!console.ready()) {
        state.SkipWithError("no pseudo-terminal");
        for (auto _ : state) {
        }
        return;
    }
    auto loadAndSave = [&] {
        w.load();
        w.save();
        std::fflush(stderr);
    };
    engine::Log::setEchoToStderr(true);
    // Wall time: a terminal that cannot keep up makes the game wait, and that is what counts.
    bench::alternate(state, {loadAndSave, [&] { console.toTerminal(); }}, {loadAndSave, [&] { console.toNull(); }},
                     {.batch = 1, .clock = bench::Clock::Real});
    engine::Log::setEchoToStderr(false);
    console.toSaved();
}

// The new-level path: fill, save, then the three scatter steps as the routine runs them.
void GrassBackground(benchmark::State& state) {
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

BENCHMARK(SaveAgainstFwrite);
BENCHMARK(SaveAgainstPeer);
BENCHMARK(LoadAgainstReadAndPlace);
BENCHMARK(LoadAgainstPeer);
BENCHMARK(LoadBigAgainstSmall);
BENCHMARK(SaveBigAgainstSmall);
BENCHMARK(ConsoleTerminalAgainstNull);
BENCHMARK(GrassBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    World& w = world();
    std::printf("level: %zu bytes, %zu entries (402 x 402: %zu bytes, %zu entries), files in %s\n", w.savedText.size(),
                w.entries.size(), bigWorld().savedText.size(), bigWorld().entries.size(), w.dir.c_str());
    const bool all = bench::reportRatios(reporter, {{"S1 save/fwrite", "SaveAgainstFwrite", 3},
                                                    {"S1 save/peer", "SaveAgainstPeer", 0.15},
                                                    {"S2 load/read and place", "LoadAgainstReadAndPlace", 1.9},
                                                    {"S2 load/peer", "LoadAgainstPeer", 0.2},
                                                    {"S3 load 402/201", "LoadBigAgainstSmall", 4.3},
                                                    {"S3 save 402/201", "SaveBigAgainstSmall", 4.3},
                                                    {"L1 console terminal/null", "ConsoleTerminalAgainstNull", 1.05}});
    if (const auto* g = reporter.find("GrassBackground"))
        std::printf("G1 grass background ms: %.2f (target <= 16)\n", g->real);
    return all ? 0 : 1;
}

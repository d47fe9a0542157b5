// --render-level against Tiled's tmxrasterizer drawing the same map, each a whole program run
// from the command line (start, read, draw, PNG written), in turns, on wall time:
//
//   RL32  --render-level --cell-pixels 32 against tmxrasterizer at scale 1 (32-pixel tiles);
//   RL8   --render-level --cell-pixels 8 against tmxrasterizer at scale 0.25.
//
// The map is a 201 x 201 world on all six layers, as a player builds one (meadows with
// patches of tufts and flowers, a beach and a path, a lake, lava, a waterfall, a band of
// cliffs, rooms of walls with furniture, trees); bench/TmxMap.h writes it
// as a Tiled map with one tileset of the cell pictures the level shows. tmxrasterizer comes
// with Debian's `tiled` package (scripts/install-deps.sh --bench).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RatioReport.h"
#include "TmxMap.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/world/Level.h"
#include "game/world/LevelTextReader.h"
#include "game/world/TileAssets.h"

namespace {

// The ground as a player lays it: meadows of grass with patches of tufts and flowers, a sand
// beach round the lake and a sand path, a floor of wood or slate in each room.
const game::LevelTile& ground(int x, int y, bool room) {
    const game::TileAssets& t = game::tileAssets();
    if (room) return (x / 12 + y / 9) % 2 ? t.SlateFloor : t.DiagonalWoodFloor;
    const int lake = (x - 30) * (x - 30) + (y + 20) * (y + 20);
    if (lake < 420 || std::abs(y + 75) <= 1) return t.Sand;
    const int patch = ((x + 200) / 9 * 7 + (y + 200) / 7 * 13) % 11;
    return patch == 0 ? t.GrassFlowery : patch == 1 ? t.GrassSparseTufts : t.Grass;
}

std::string benchLevelText() {
    const game::TileAssets& t = game::tileAssets();
    game::Level level;
    level.levelName = "Render bench";
    level.levelDescription = "six layers";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    auto add = [](std::vector<game::SavedTile>& list, int x, int y, const game::LevelTile& tile) {
        list.push_back({{x, y, 0}, &tile});
    };
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) {
            const bool lake = (x - 30) * (x - 30) + (y + 20) * (y + 20) < 300;
            const bool lava = (x + 50) * (x + 50) + (y - 50) * (y - 50) < 90;
            const bool fall = x >= -5 && x <= -3 && y >= 20 && y < 60;
            const bool cliff = y >= 60 && y <= 64 && x > -80 && x < 80;
            const bool room = std::abs(x) < 40 && std::abs(y) < 30;
            const bool wall = room && (x % 12 == 0 || y % 9 == 0) && (x + y) % 5 != 0;
            if (lake) {
                add(level.liquidTiles, x, y, t.WaterBase);
            } else if (lava) {
                add(level.liquidTiles, x, y, t.lavaPlaceholderTile);
            } else if (fall) {
                add(level.waterfallTiles, x, y, t.Waterfall);
            } else {
                add(level.baseTiles, x, y, ground(x, y, room));
            }
            if (cliff) add(level.cliffFaceTiles, x, y, t.CliffFace);
            if (y == 65 && x > -80 && x < 80) add(level.cliffEdgeTiles, x, y, t.CliffUpperEdge);
            if (lake || lava || fall || cliff) continue;
            if (wall)
                add(level.colliderTiles, x, y, (x / 12) % 2 ? t.GreyWallPlaceholderTile : t.RedWallPlaceholderTile);
            else if (room && x % 12 == 6 && y % 9 == 4)
                add(level.colliderTiles, x, y, t.FireplaceFullPlaceholderTile);
            else if (room && x % 12 == 3 && y % 9 == 2)
                add(level.colliderTiles, x, y, t.Table);
            else if (!room && (x * 31 + y * 17) % 29 == 0)
                add(level.colliderTiles, x, y, (x + y) % 2 ? t.RoundTree : t.PointyTree);
        }
    return level.Serialize();
}

struct RenderBench {
    std::string dir, level, tmx;
    bool ready = false;
    RenderBench() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tilegarden-render-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
        level = dir + "/level.txt";
        const std::string text = benchLevelText();
        engine::Files::writeWhole(level, text);
        std::array<engine::CellLayer, game::tileLayerCount> scratch;
        game::LevelLayers layers{};
        for (int i = 0; i < game::tileLayerCount; ++i) layers[i] = &scratch[i];
        game::TilePlacer placer(layers);
        game::readLevelText(text, placer);
        tmx = bench::writeTmx(layers, dir, "level");
        ready = !tmx.empty() && std::system("command -v tmxrasterizer > /dev/null 2>&1") == 0;
    }
    ~RenderBench() {
        std::error_code ec;
        if (!std::getenv("TG_BENCH_KEEP")) std::filesystem::remove_all(dir, ec);
    }
    static bool run(const std::string& command) {
        const int status = std::system((command + " > /dev/null 2>&1").c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool ours(int cellPixels) {
        return run(std::string(TG_BINARY) + " --render-level " + level + " " + dir + "/ours.png --cell-pixels " +
                   std::to_string(cellPixels));
    }
    bool peer(const std::string& scale) {
        return run("QT_QPA_PLATFORM=offscreen tmxrasterizer --scale " + scale + " " + tmx + " " + dir + "/peer.png");
    }
};

RenderBench& bench() {
    static RenderBench b;
    return b;
}

void renderPair(benchmark::State& state, int cellPixels, const std::string& scale) {
    RenderBench& b = bench();
    if (!b.ready) {
        state.SkipWithError("tmxrasterizer is missing: scripts/install-deps.sh --bench installs it");
        for (auto _ : state) {
        }
        return;
    }
    bool ok = true;
    bench::alternate(state, {[&] { ok = b.ours(cellPixels) && ok; }}, {[&] { ok = b.peer(scale) && ok; }},
                     {.batch = 1, .clock = bench::Clock::Real});
    if (!ok) state.SkipWithError("a render failed");
}

void Render32AgainstPeer(benchmark::State& state) { renderPair(state, 32, "1"); }
void Render8AgainstPeer(benchmark::State& state) { renderPair(state, 8, "0.25"); }
// Whole program runs of seconds each: a few turns are enough.
BENCHMARK(Render32AgainstPeer)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Render8AgainstPeer)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    return bench::runAndReport(argc, argv,
                               {{"RL32 render-level 32 px/tmxrasterizer", "Render32AgainstPeer", 0.5},
                                {"RL8 render-level 8 px/tmxrasterizer 0.25", "Render8AgainstPeer", 0.8}});
}

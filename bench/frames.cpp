// Whole frames of the real single-player level scene (input, physics, UI, updates, routines
// and drawing on the software renderer at the phone's 540 x 960), two sessions of the same
// level side by side, their frames taken in turns:
//
//   R7  a frame with the pause menu open against a play frame.
//   R8  the 95th percentile of 300 frames of fast strokes with the twenty-point brush (two
//       cells further every frame, each frame laying tiles where there were others) against
//       the median frame of the same level, painted alike, in draw mode with no finger down.
//   F2  the frame of a whole-world fill (sand over grass, then grass over sand: every cell
//       changes and logs its two placement lines, 80,802 lines) with --log to a file against
//       the same frame with logging off (no file, nothing on standard error);
//   F3  the same frame with standard error on a pseudo-terminal that something reads, as a
//       terminal window does, against logging off. Both on wall time: a write that waits
//       for a disk or a terminal makes the frame wait.
//   D1  the frame the black start panel lifts against the median play frame after it.
//   D2  the first frame of draw mode against the median draw-mode frame after it.
//
// The level is a full grass world with rooms of grey walls, a lake and a few fireplaces
// around the centre, as a player builds one.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Console.h"
#include "LevelSession.h"
#include "RatioReport.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelDataManager.h"
#include "game/world/TileAssets.h"
#include "game/world/TileType.h"

namespace {

using bench::benchLevel;
using bench::H;
using bench::meadowLevel;
using bench::mouse;
using bench::percentile;
using bench::Session;
using bench::settleFrames;
using bench::W;

void PauseAgainstPlay(benchmark::State& state) {
    Session paused(std::to_string(settleFrames) + " click PauseMenuToggle\n");
    Session playing("");
    paused.frames(settleFrames + 10);
    playing.frames(settleFrames + 10);
    bench::alternate(state, {[&] { paused.frame(); }}, {[&] { playing.frame(); }},
                     {.batch = 1, .clock = bench::Clock::Cpu});
}
BENCHMARK(PauseAgainstPlay)->MinTime(1.5);

// Draw mode and the twenty-point brush.
std::string drawModeScript() {
    const int f = settleFrames;
    return std::to_string(f) + " click DrawModeToggle\n" + std::to_string(f + 3) + " click BrushSize3\n";
}

// A fast stroke: pressed at the left of a band of rows, two cells (64 pixels at the level's
// zoom) to the right every frame, released at the right. The bands lie five rows apart (the
// brush's height) over the middle of the screen; once all are painted the tile changes
// between grey walls and fences, so every frame of a stroke lays tiles where there were
// others.
constexpr int strokeFrames = 300;
constexpr int cell = 32, step = 2 * cell, left = 60, right = W - 60, bands = 3;
constexpr const char* strokeTiles[2] = {"PaletteSlot5", "PaletteSlot7"};

struct StrokePlan {
    int pass = 0;
    int band() const { return pass % bands; }
    const char* tile() const { return strokeTiles[(pass / bands) % 2]; }
    int y() const { return 330 + band() * 5 * cell; }
};

// Paints strokes on `s` until `frames` stroke frames have passed, calling `eachFrame` with
// each stroke frame's time; the palette clicks and releases between strokes are not counted.
void paintStrokes(Session& s, StrokePlan& plan, int frames, const std::function<void(double)>& eachFrame) {
    const char* tile = nullptr;
    while (frames > 0) {
        if (tile != plan.tile()) {
            tile = plan.tile();
            s.click(tile);
        }
        const float y = static_cast<float>(plan.y());
        mouse(s, engine::RawEvent::Kind::MouseDown, left, y);
        s.frame();
        int x = left;
        for (; x + step <= right && frames > 0; --frames) {
            x += step;
            mouse(s, engine::RawEvent::Kind::MouseMove, static_cast<float>(x), y);
            eachFrame(s.frame());
        }
        mouse(s, engine::RawEvent::Kind::MouseUp, static_cast<float>(x), y);
        s.frame();
        ++plan.pass;
    }
}

// The idle side is the same level in draw mode with no finger down, one of its frames taken
// after each stroke frame. After each round it paints the same strokes untimed, so both
// sides show the same map at every round's start.
double strokeP95 = 0, idleMedian = 0;
int strokeChunksRebuilt = 0;
void StrokeAgainstIdle(benchmark::State& state) {
    Session stroking(drawModeScript()), idle(drawModeScript());
    const int start = settleFrames + 10;
    stroking.frames(start);
    idle.frames(start);
    std::vector<double> strokeTimes, idleTimes;
    StrokePlan strokePlan, idlePlan;
    for (auto _ : state) {
        paintStrokes(stroking, strokePlan, strokeFrames, [&](double t) {
            strokeTimes.push_back(t);
            strokeChunksRebuilt = std::max(strokeChunksRebuilt, stroking.renderer().stats().tiles.batchesBuilt);
            idleTimes.push_back(idle.frame());
        });
        paintStrokes(idle, idlePlan, strokeFrames, [](double) {});
    }
    strokeP95 = percentile(strokeTimes, 0.95);
    idleMedian = percentile(idleTimes, 0.5);
    state.counters["a ns"] = strokeP95 * 1e9;
    state.counters["b ns"] = idleMedian * 1e9;
    state.counters["a/b"] = idleMedian > 0 ? strokeP95 / idleMedian : 0;
    state.counters["stroke median ns"] = percentile(strokeTimes, 0.5) * 1e9;
    state.counters["idle p95 ns"] = percentile(idleTimes, 0.95) * 1e9;
}
BENCHMARK(StrokeAgainstIdle)->Iterations(5);

// Draw mode with the fill brush, in a meadow; each fill frame is a press on the map, and the
// release and the next tile (grass and sand in turn) come untimed before the next one.
class Filling {
public:
    Filling()
        : session_(std::to_string(settleFrames) + " click DrawModeToggle\n" + std::to_string(settleFrames + 3) +
                       " click BrushSizeFill\n",
                   meadowLevel()) {
        session_.frames(settleFrames + 10);
    }
    void prepare() {
        session_.click(tiles_[next_++ & 1]);
        engine::RawEvent up(engine::RawEvent::Kind::MouseUp);
        up.position = at_;
        pending_ = up;
    }
    void fillFrame() {
        engine::RawEvent down(engine::RawEvent::Kind::MouseDown);
        down.position = at_;
        session_.push(down);
        session_.frame(bench::Clock::Real);
        session_.push(pending_);
        session_.frame();
    }
    // Whether the world's far corners hold the tile of the last fill.
    bool filledTheWorld() {
        engine::SceneObject* o = session_.runtime().activeScene()->find("ground");
        const engine::CellLayer* ground = o ? o->getComponent<engine::CellLayer>() : nullptr;
        const engine::TileAsset* last = (next_ & 1) ? &game::tileAssets().Sand : &game::tileAssets().Grass;
        return ground && next_ > 0 && ground->get({-100, -100, 0}) == last && ground->get({100, 100, 0}) == last;
    }

private:
    Session session_;
    const char* tiles_[2] = {"PaletteSlot1", "PaletteSlot0"};  // sand, grass
    int next_ = 0;
    engine::Vec2 at_{W / 2.0f, H / 2.0f};
    engine::RawEvent pending_{engine::RawEvent::Kind::MouseUp};
};

std::string fillLogFile() {
    return (std::filesystem::is_directory("/dev/shm") ? std::string("/dev/shm")
                                                      : std::filesystem::temp_directory_path().string()) +
           "/tilegarden-fill-frame.log";
}

// Both sides fill their own meadow; `logTo` sets where the measured side's lines go.
void fillFrames(benchmark::State& state, const std::function<void()>& logTo) {
    Filling logged, silent;
    const std::string logFile = fillLogFile();
    auto off = [] {
        engine::Log::setFile("");
        engine::Log::setEchoToStderr(false);
    };
    // The fill frame alone is timed: the release and the next tile's click come before it.
    auto timedFill = [](Filling& f) { return [&f] { f.fillFrame(); }; };
    bench::alternate(state,
                     {timedFill(logged),
                      [&] {
                          off();
                          logged.prepare();
                          std::filesystem::remove(logFile);
                          logTo();
                      }},
                     {timedFill(silent),
                      [&] {
                          off();
                          silent.prepare();
                      }},
                     {.batch = 1, .clock = bench::Clock::Real});
    off();
    std::filesystem::remove(logFile);
    for (Filling* f : {&logged, &silent})
        if (!f->filledTheWorld()) state.SkipWithError("a press did not fill the whole world");
}

void FillFrameLogFileAgainstOff(benchmark::State& state) {
    fillFrames(state, [] { engine::Log::setFile(fillLogFile()); });
}
BENCHMARK(FillFrameLogFileAgainstOff)->Iterations(30);

void FillFrameTerminalAgainstOff(benchmark::State& state) {
    bench::Console console;
    if (!console.ready()) {
        state.SkipWithError("no pseudo-terminal");
        for (auto _ : state) {
        }
        return;
    }
    fillFrames(state, [&] {
        console.toTerminal();
        engine::Log::setEchoToStderr(true);
    });
    console.toSaved();
}
BENCHMARK(FillFrameTerminalAgainstOff)->Iterations(30);

// D1 and D2: the frame the black start panel lifts, and the first frame of draw mode,
// against the median of the play (draw-mode) frames after it. What those first frames show
// is made under the panel, with the level, so neither is a hitch.
void firstFrameAgainstLater(benchmark::State& state, bool drawMode) {
    std::vector<double> firsts, laters;
    for (auto _ : state) {
        Session s("");
        double first = s.frame();
        while (s.renderer().stats().worldHidden && s.frameNumber() < 10 * settleFrames) first = s.frame();
        if (drawMode) {
            s.frames(30);
            std::optional<engine::Rect> r;
            for (engine::SceneObject* o : s.runtime().activeScene()->objectsInOrder())
                if (o->name() == "DrawModeToggle" && o->activeInHierarchy())
                    for (auto& c : o->components())
                        if (auto* src = dynamic_cast<engine::ScreenRectSource*>(c.get())) r = src->screenRect();
            if (!r) state.SkipWithError("no draw-mode button");
            mouse(s, engine::RawEvent::Kind::MouseDown, r->center().x, r->center().y);
            s.frame();
            mouse(s, engine::RawEvent::Kind::MouseUp, r->center().x, r->center().y);
            first = s.frame();  // the button acts on its release: the first frame of draw mode
        }
        firsts.push_back(first);
        for (int i = 0; i < 30; ++i) laters.push_back(s.frame());
    }
    const double a = percentile(firsts, 0.5), b = percentile(laters, 0.5);
    state.counters["a ns"] = a * 1e9;
    state.counters["b ns"] = b * 1e9;
    state.counters["a/b"] = b > 0 ? a / b : 0;
}
void FirstSeenFrameAgainstPlay(benchmark::State& state) { firstFrameAgainstLater(state, false); }
void FirstDrawFrameAgainstDraw(benchmark::State& state) { firstFrameAgainstLater(state, true); }
BENCHMARK(FirstSeenFrameAgainstPlay)->Iterations(5);
BENCHMARK(FirstDrawFrameAgainstDraw)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    const int status = bench::runAndReport(argc, argv,
                                           {{"R7 pause/play", "PauseAgainstPlay", 1.1},
                                            {"R8 stroke p95/idle median", "StrokeAgainstIdle", 1.5},
                                            {"F2 fill frame log file/off", "FillFrameLogFileAgainstOff", 2.5},
                                            {"F3 fill frame terminal/off", "FillFrameTerminalAgainstOff", 3},
                                            {"D1 first seen frame/play", "FirstSeenFrameAgainstPlay", 3},
                                            {"D2 first draw frame/draw", "FirstDrawFrameAgainstDraw", 2}});
    std::printf("   (R8: at most %d chunk pictures rebuilt in one stroke frame)\n", strokeChunksRebuilt);
    return status;
}

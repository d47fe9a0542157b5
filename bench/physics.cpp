// P1-P3: the walls of a level's collider layer against the simple way of building them, one
// Box2D box per blocking tile, all recreated after every edit; and a physics step on a full
// level against the same step of the same body in an empty world.
//
// The level is the whole 201 x 201 world: rooms walled every sixth row and tenth column with
// doorways, and five trigger-area layers in patches. P1 counts the merged chains of the whole
// level; P2 is one twenty-cell edit with the step that follows it, both ways; P3 walks the
// avatar through a row of rooms by their doorways. The same walk with the avatar pressed
// against some wall nearly all the time (Box2D then solves a contact every step) is printed
// beside P3 for comparison; it has no target.
#include <box2d/box2d.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WallShapes.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/TileLayer.h"

namespace {

constexpr int lo = -100, hi = 100;

struct Tiles {
    engine::PlainTile grass, water, cliff, wall;
    Tiles() { wall.blocks = true; }
};
Tiles tiles;

// Rooms: a wall every sixth row and every tenth column, each with doorways two cells wide.
bool isWall(int x, int y) {
    const int u = x - lo, v = y - lo;
    const bool row = v % 6 == 0 && u % 12 != 5 && u % 12 != 6;
    const bool column = u % 10 == 0 && v % 8 != 3 && v % 8 != 4;
    return row || column;
}

// How the drag moves the avatar: through a row of rooms by their doorways, or pushed on a
// slant so that it is pressed against some wall nearly all the time (the dearest case).
enum class Route { Doorways, AlongWalls };

// A headless scene holding the body and, for the full level, the six layers of a level.
struct Level {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Scene> scene;
    engine::TileLayer* collider = nullptr;
    engine::Body* body = nullptr;
    engine::PhysicsWorld* world = nullptr;
    int blockingTiles = 0;
    int frames = 0;

    Route route;

    Level(bool full, Route r) : route(r) {
        dir = (std::filesystem::temp_directory_path() / "tg_bench_physics").string();
        std::filesystem::create_directories(dir);
        runtime = std::make_unique<engine::Runtime>(dir);
        scene = std::make_unique<engine::Scene>(*runtime, 1, "bench");
        if (full) build();
        engine::SceneObject& avatar = scene->createObject("Avatar");
        avatar.setTag("Player");
        body = &avatar.addComponent<engine::Body>();
        body->setCircle(0.4f);
        body->setGravityScale(0);
        scene->awakeAll();
        world = &scene->service<engine::PhysicsWorld>();
        restart();
        frame();
    }
    ~Level() {
        scene.reset();
        runtime.reset();
    }

    engine::TileLayer& layer(const char* name, int order, bool trigger) {
        engine::TileLayer& l = scene->createObject(name).addComponent<engine::TileLayer>();
        l.sortOrder = order;
        l.triggerArea = trigger;
        return l;
    }

    void build() {
        engine::TileLayer& ground = layer("ground", 0, true);
        engine::TileLayer& liquid = layer("liquid", 1, true);
        engine::TileLayer& waterfall = layer("waterfall", 2, true);
        engine::TileLayer& cliffFace = layer("cliffFace", 3, true);
        engine::TileLayer& cliffEdge = layer("cliffEdge", 4, true);
        collider = &layer("collider", 5, false);
        collider->solid = true;
        for (int y = lo; y <= hi; ++y)
            for (int x = lo; x <= hi; ++x) {
                const int cx = (x - lo) / 25, cy = (y - lo) / 25;
                if ((cx + cy) % 3 == 1)
                    liquid.set({x, y, 0}, &tiles.water);
                else
                    ground.set({x, y, 0}, &tiles.grass);
                if ((cx * 7 + cy) % 5 == 2) (y % 2 ? waterfall : cliffFace).set({x, y, 0}, &tiles.cliff);
                if ((cx + cy * 3) % 7 == 3) cliffEdge.set({x, y, 0}, &tiles.cliff);
                if (isWall(x, y)) {
                    collider->set({x, y, 0}, &tiles.wall);
                    ++blockingTiles;
                }
            }
    }

    // The doorways of the walls across the row of rooms at y = -97 .. -95 are two cells wide.
    void restart() {
        if (route == Route::Doorways)
            body->object().setPosition({lo + 0.5f, lo + 4.0f, -10});
        else
            body->object().setPosition({lo + 3.5f, lo + 2.5f, -10});
    }

    // One frame of exactly one fixed step; the walk starts over before it leaves the level.
    void frame() {
        if (++frames % 1500 == 0) restart();
        body->setVelocity(route == Route::Doorways ? engine::Vec2{6, 0} : engine::Vec2{6, 2.5f});
        runtime->time.advance(engine::Time::fixedDelta);
        world->runPhase(engine::FramePhase::Physics);
    }
};

Level& fullLevel() {
    static Level level(true, Route::Doorways);
    return level;
}

double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The full level and the empty world take turns in batches of steps, so that other work on
// the machine weighs on both alike; the figure is the ratio of their summed times.
void stepInTurns(benchmark::State& state, Level& full, Level& empty) {
    constexpr int batch = 250;
    double fullSeconds = 0, emptySeconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        for (int i = 0; i < batch; ++i) full.frame();
        const double t1 = threadSeconds();
        for (int i = 0; i < batch; ++i) empty.frame();
        const double t2 = threadSeconds();
        fullSeconds += t1 - t0;
        emptySeconds += t2 - t1;
    }
    const double steps = double(state.iterations()) * batch;
    state.counters["full ns"] = fullSeconds / steps * 1e9;
    state.counters["empty ns"] = emptySeconds / steps * 1e9;
    state.counters["full/empty"] = fullSeconds / emptySeconds;
}

void StepThroughDoorways(benchmark::State& state) {
    static Level empty(false, Route::Doorways);
    stepInTurns(state, fullLevel(), empty);
}
BENCHMARK(StepThroughDoorways)->Repetitions(5);

void StepAlongWalls(benchmark::State& state) {
    static Level full(true, Route::AlongWalls), empty(false, Route::AlongWalls);
    stepInTurns(state, full, empty);
}
BENCHMARK(StepAlongWalls)->Repetitions(5);

double chunksPerEdit = 0;

// Twenty cells across a chunk border, walled and cleared by turns.
void editTwentyCells(engine::TileLayer& layer, bool wall) {
    for (int y = 3; y <= 6; ++y)
        for (int x = 14; x <= 18; ++x) layer.set({x, y, 0}, wall ? &tiles.wall : nullptr);
}

void RebuildChunks(benchmark::State& state) {
    Level& level = fullLevel();
    b2World world(b2Vec2(0, 0));
    engine::WallShapes walls(world);
    const std::vector<engine::TileLayer*> layers{level.collider};
    // The whole level counts as near a body, so every chunk has its fixtures, as the peer's.
    const std::vector<engine::WallShapes::Area> everywhere{{lo, lo, hi, hi}};
    walls.sync(layers, everywhere);
    world.Step(engine::Time::fixedDelta, 8, 3);
    const auto before = walls.chunkBuilds();
    bool wall = true;
    for (auto _ : state) {
        editTwentyCells(*level.collider, wall);
        wall = !wall;
        walls.sync(layers, everywhere);
        world.Step(engine::Time::fixedDelta, 8, 3);  // new shapes take part from this step on
    }
    chunksPerEdit = double(walls.chunkBuilds() - before) / double(state.iterations());
    editTwentyCells(*level.collider, false);
}
BENCHMARK(RebuildChunks);

// The simple way: one box per blocking tile, every box made again after any edit.
void RebuildEveryTile(benchmark::State& state) {
    Level& level = fullLevel();
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    b2Body* walls = world.CreateBody(&def);
    auto rebuild = [&] {
        for (b2Fixture* f = walls->GetFixtureList(); f;) {
            b2Fixture* next = f->GetNext();
            walls->DestroyFixture(f);
            f = next;
        }
        level.collider->forEachChunk([&](const engine::TileLayer::Chunk& ch) {
            for (int ly = 0; ly < engine::TileLayer::chunkSize; ++ly)
                for (int lx = 0; lx < engine::TileLayer::chunkSize; ++lx) {
                    const engine::TileAsset* t = ch.at(lx, ly);
                    if (!t || !t->blocks) continue;
                    b2PolygonShape box;
                    box.SetAsBox(0.5f, 0.5f,
                                 b2Vec2(ch.coord.x * engine::TileLayer::chunkSize + lx + 0.5f,
                                        ch.coord.y * engine::TileLayer::chunkSize + ly + 0.5f),
                                 0);
                    walls->CreateFixture(&box, 0);
                }
        });
    };
    rebuild();
    world.Step(engine::Time::fixedDelta, 8, 3);
    bool wall = true;
    for (auto _ : state) {
        editTwentyCells(*level.collider, wall);
        wall = !wall;
        rebuild();
        world.Step(engine::Time::fixedDelta, 8, 3);
    }
    editTwentyCells(*level.collider, false);
}
BENCHMARK(RebuildEveryTile);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    int status = 0;
    Level& level = fullLevel();
    const engine::PhysicsWorld::Stats s = level.world->stats();
    std::printf("P1 fixtures/tiles: %.3f (target <= 0.25)\n", double(s.wallChains) / level.blockingTiles);
    std::printf("   (%d chains of %d straight edges for %d blocking tiles; %d of the chains near the body)\n",
                s.wallChains, s.wallEdges, level.blockingTiles, s.wallFixtures);
    if (!bench::reportRatios(reporter, {{"P2 edit rebuild/every tile", "RebuildChunks", "RebuildEveryTile", 0.05}}))
        status = 1;
    std::printf("   (%.1f chunks rebuilt per edit; the edited cells lie in 2)\n", chunksPerEdit);
    // The step benchmarks report their own full/empty ratio as a counter.
    auto turnRatio = [&](const char* name) -> const double* {
        const bench::MedianReporter::Times* t = reporter.find(name);
        if (!t) return nullptr;
        auto c = t->counters.find("full/empty");
        return c == t->counters.end() ? nullptr : &c->second;
    };
    if (const double* doorways = turnRatio("StepThroughDoorways")) {
        std::printf("P3 step full/empty: %.3f (target <= 1.5)\n", *doorways);
    } else {
        std::printf("P3 step full/empty: not measured\n");
        status = 1;
    }
    if (const double* walls = turnRatio("StepAlongWalls"))
        std::printf("   (pressed against walls nearly all the way: %.3f x the empty world)\n", *walls);
    return status;
}

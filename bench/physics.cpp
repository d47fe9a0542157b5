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
#include "engine/tiles/CellLayer.h"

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
    engine::CellLayer* collider = nullptr;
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

    engine::CellLayer& layer(const char* name, int order, bool trigger) {
        engine::CellLayer& l = scene->createObject(name).addComponent<engine::CellLayer>();
        l.sortOrder = order;
        l.triggerArea = trigger;
        return l;
    }

    void build() {
        engine::CellLayer& ground = layer("ground", 0, true);
        engine::CellLayer& liquid = layer("liquid", 1, true);
        engine::CellLayer& waterfall = layer("waterfall", 2, true);
        engine::CellLayer& cliffFace = layer("cliffFace", 3, true);
        engine::CellLayer& cliffEdge = layer("cliffEdge", 4, true);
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

// The full level and the empty world take turns in batches of steps, so that other work on
// the machine weighs on both alike.
void stepInTurns(benchmark::State& state, Level& full, Level& empty) {
    bench::alternate(state, {[&] { full.frame(); }}, {[&] { empty.frame(); }},
                     {.batch = 250, .clock = bench::Clock::Cpu});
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
void editTwentyCells(engine::CellLayer& layer, bool wall) {
    for (int y = 3; y <= 6; ++y)
        for (int x = 14; x <= 18; ++x) layer.set({x, y, 0}, wall ? &tiles.wall : nullptr);
}

// The merged chunk walls against the simple way, one box per blocking tile, every box made
// again after any edit. Each side makes its own edit of the same cells (the chunk side walls
// them, the simple side clears them again), rebuilds, and steps once: new shapes take part
// from that step on.
void RebuildAfterEdit(benchmark::State& state) {
    Level& level = fullLevel();
    b2World chunkWorld(b2Vec2(0, 0));
    engine::WallShapes walls(chunkWorld);
    const std::vector<engine::CellLayer*> layers{level.collider};
    // The whole level counts as near a body, so every chunk has its fixtures, as the peer's.
    const std::vector<engine::WallShapes::Area> everywhere{{lo, lo, hi, hi}};
    walls.sync(layers, everywhere);
    chunkWorld.Step(engine::Time::fixedDelta, 8, 3);

    b2World boxWorld(b2Vec2(0, 0));
    b2BodyDef def;
    b2Body* boxes = boxWorld.CreateBody(&def);
    auto rebuildBoxes = [&] {
        for (b2Fixture* f = boxes->GetFixtureList(); f;) {
            b2Fixture* next = f->GetNext();
            boxes->DestroyFixture(f);
            f = next;
        }
        level.collider->forEachChunk([&](const engine::CellLayer::Chunk& ch) {
            for (int ly = 0; ly < engine::CellLayer::chunkSize; ++ly)
                for (int lx = 0; lx < engine::CellLayer::chunkSize; ++lx) {
                    const engine::TileAsset* t = ch.at(lx, ly);
                    if (!t || !t->blocks) continue;
                    b2PolygonShape box;
                    box.SetAsBox(0.5f, 0.5f,
                                 b2Vec2(ch.coord.x * engine::CellLayer::chunkSize + lx + 0.5f,
                                        ch.coord.y * engine::CellLayer::chunkSize + ly + 0.5f),
                                 0);
                    boxes->CreateFixture(&box, 0);
                }
        });
    };
    rebuildBoxes();
    boxWorld.Step(engine::Time::fixedDelta, 8, 3);

    const auto before = walls.chunkBuilds();
    int edits = 0;
    bench::alternate(state, {[&] {
                         editTwentyCells(*level.collider, true);
                         walls.sync(layers, everywhere);
                         chunkWorld.Step(engine::Time::fixedDelta, 8, 3);
                         ++edits;
                     }},
                     {[&] {
                         editTwentyCells(*level.collider, false);
                         rebuildBoxes();
                         boxWorld.Step(engine::Time::fixedDelta, 8, 3);
                     }},
                     {.clock = bench::Clock::Cpu});
    // The chunk side also rebuilds for the simple side's edit of the same cells.
    chunksPerEdit = double(walls.chunkBuilds() - before) / double(std::max(1, edits));
    editTwentyCells(*level.collider, false);
}
BENCHMARK(RebuildAfterEdit);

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
    if (!bench::reportRatios(reporter, {{"P2 edit rebuild/every tile", "RebuildAfterEdit", 0.05}})) status = 1;
    std::printf("   (%.1f chunks rebuilt per edit; the edited cells lie in 2)\n", chunksPerEdit);
    if (!bench::reportRatios(reporter, {{"P3 step full/empty", "StepThroughDoorways", 1.5}})) status = 1;
    if (const double* walls = reporter.counter("StepAlongWalls", "a/b"))
        std::printf("   (pressed against walls nearly all the way: %.3f x the empty world)\n", *walls);
    return status;
}

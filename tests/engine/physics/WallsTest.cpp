// Walls: blocking tiles of solid layers stop bodies, follow tile edits at the next step, let
// bodies slide along them, and answer point queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsScene.h"

using physics_test::PhysicsScene;

namespace {

constexpr float frameTime = engine::Time::fixedDelta;

struct ShapeCase {
    const char* name;
    engine::BodyShape shape;
};
const ShapeCase shapes[] = {{"circle", engine::BodyShape::Circle}, {"box", engine::BodyShape::Box}};

struct Walls : PhysicsScene {
    void useShape(engine::BodyShape s) {
        if (s == engine::BodyShape::Circle)
            avatar->setCircle(0.4f);
        else
            avatar->setBox({0.8f, 0.8f});
    }
};

TEST_F(Walls, WallStopsTheBodyAndAnOpenedDoorLetsItThroughAtTheNextStep) {
    host.backend().setFrameTime(frameTime);
    // A wall down x = 5 with a closed door in cell (5, 0).
    fillRect(*walls, 5, -6, 5, 6, &tiles.wall);
    walls->set({5, 0, 0}, &tiles.closedDoor);
    for (const ShapeCase& s : shapes) {
        useShape(s.shape);
        place({1, 0.5f});
        host.frame();
        for (int i = 0; i < 120; ++i) {
            avatar->setVelocity({5, 0});
            host.frame();
        }
        EXPECT_NEAR(avatar->position().x, 5 - 0.4f, 0.03f) << s.name << " rests against the door";

        walls->set({5, 0, 0}, &tiles.openDoor);
        avatar->setVelocity({5, 0});
        host.frame();
        EXPECT_GT(avatar->position().x, 4.65f) << s.name << ": the open door no longer blocks";
        walkUntilX(8, 2);

        walls->set({5, 0, 0}, &tiles.closedDoor);  // shut it again behind the avatar
        avatar->setVelocity({-5, 0});
        host.frame(60);
        EXPECT_NEAR(avatar->position().x, 6 + 0.4f, 0.03f) << s.name << " is stopped from the other side";
    }
}

TEST_F(Walls, BodySlidesAlongALongWallWithoutCatchingOnSeams) {
    host.backend().setFrameTime(frameTime);
    world().setGravity(20);
    avatar->setGravityScale(1);
    // A floor of 81 cells across five chunk borders, with a door and a stretch of a second
    // wall kind in it: the outline must be one smooth line.
    fillRect(*walls, -40, -2, 40, -1, &tiles.wall);
    fillRect(*walls, 3, -2, 6, -1, &tiles.closedDoor);
    for (const ShapeCase& s : shapes) {
        useShape(s.shape);
        place({-37, 0.45f});
        avatar->setVelocity({6, 0});
        host.frame();
        float slowest = 1e9f, lowest = 1e9f, highest = -1e9f;
        while (avatar->position().x < 36) {
            host.frame();
            slowest = std::min(slowest, avatar->velocity().x);
            lowest = std::min(lowest, avatar->position().y);
            highest = std::max(highest, avatar->position().y);
            ASSERT_LT(host.rt().time.realtime(), 100) << s.name << " stuck at x = " << avatar->position().x;
        }
        EXPECT_GT(slowest, 5.99f) << s.name << " caught on a seam";
        EXPECT_GT(lowest, 0.39f) << s.name << " sank into the floor";
        EXPECT_LT(highest, 0.45f) << s.name << " bounced";
    }
}

TEST_F(Walls, PointQueryFindsBodiesThenBlockingTiles) {
    fillRect(*walls, 10, 10, 12, 10, &tiles.wall);
    walls->set({13, 10, 0}, &tiles.openDoor);
    engine::SceneObject& crate = host.scene().createObject("Crate");
    engine::Body& crateBody = crate.addComponent<engine::Body>();
    crateBody.setBox({2, 1});
    crateBody.setGravityScale(0);
    crate.setPosition({11, 13.5f, 0});
    place({-3, 0.5f});  // on the ground layer, which is only a trigger area
    fillRect(*ground, -5, -5, 5, 5, &tiles.grass);
    host.frame(2);

    struct Case {
        engine::Vec2 at;
        const char* object;  // nullptr: nothing there
        bool isBody;
    };
    const Case cases[] = {
        {{-3.2f, 0.7f}, "Avatar", true},  {{-3.5f, 0.5f}, nullptr, false},  // beside the circle
        {{11.9f, 13.9f}, "Crate", true},  {{12.5f, 10.5f}, "Collider", false}, {{10.0f, 10.0f}, "Collider", false},
        {{13.5f, 10.5f}, nullptr, false},  // open door
        {{2, 2}, nullptr, false},          // ground tiles are no colliders
    };
    for (const Case& c : cases) {
        auto hit = world().queryPoint(c.at);
        const std::string where = "(" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ")";
        if (!c.object) {
            EXPECT_FALSE(hit.has_value()) << where;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << where;
        EXPECT_EQ(hit->object->name(), c.object) << where;
        EXPECT_EQ(hit->body != nullptr, c.isBody) << where;
        EXPECT_EQ(hit->layer != nullptr, !c.isBody) << where;
    }
    crate.setActive(false);
    EXPECT_FALSE(world().queryPoint({11.9f, 13.9f}).has_value()) << "a switched-off body is not found";
}

TEST_F(Walls, EditsRebuildOnlyTheChunksTheyTouch) {
    host.backend().setFrameTime(frameTime);
    place({100, 100});
    fillRect(*walls, 0, 0, 47, 15, &tiles.wall);  // chunks (0, 0), (1, 0) and (2, 0)
    host.frame();
    const auto built = world().stats().chunkBuilds;
    EXPECT_EQ(built, 3u);
    // The block's outline: one open chain in each end chunk, its top and bottom in the middle.
    EXPECT_EQ(world().stats().wallChains, 4);

    walls->set({20, 8, 0}, nullptr);  // inside chunk (1, 0)
    host.frame();
    EXPECT_EQ(world().stats().chunkBuilds, built + 1);
    walls->set({16, 8, 0}, nullptr);  // on its border with chunk (0, 0)
    host.frame();
    EXPECT_EQ(world().stats().chunkBuilds, built + 3);
    host.frame(5);
    EXPECT_EQ(world().stats().chunkBuilds, built + 3) << "nothing changed, nothing rebuilt";

    // Clearing the layer and painting a different wall is followed, although chunk counters
    // start again from zero.
    walls->clearAll();
    fillRect(*walls, 30, 2, 30, 2, &tiles.wall);
    host.frame();
    EXPECT_EQ(world().stats().wallChains, 1);
    EXPECT_EQ(world().stats().wallEdges, 4);
    place({28, 2.5f});
    avatar->setVelocity({5, 0});
    host.frame(30);
    EXPECT_NEAR(avatar->position().x, 30 - 0.4f, 0.03f);
    place({20, 8.5f});
    avatar->setVelocity({5, 0});
    host.frame(40);
    EXPECT_GT(avatar->position().x, 24) << "the old block is gone";
}

TEST_F(Walls, OnlyWallsNearABodyAreSimulatedAndAFastBodyStillMeetsThem) {
    host.backend().setFrameTime(frameTime);
    fillRect(*walls, 200, 1, 200, 30, &tiles.wall);  // far away, in chunks (12, 0) and (12, 1)
    fillRect(*walls, -3, 1, -3, 10, &tiles.wall);    // beside the avatar, in chunk (-1, 0)
    place({0, 5.5f});
    host.frame();
    EXPECT_EQ(world().stats().wallChains, 3);
    EXPECT_EQ(world().stats().wallFixtures, 1) << "only the wall beside the avatar";

    // 90 units a second is 1.8 cells a step: the far wall must be there, and must not be
    // passed through, when the avatar arrives.
    avatar->setVelocity({90, 0});
    host.frame(150);
    EXPECT_NEAR(avatar->position().x, 200 - 0.4f, 0.03f);
    EXPECT_EQ(world().stats().wallFixtures, 1) << "only the far wall's chunk (12, 0)";

    // Whatever a fast body's position falls on in its last step before the wall, it stops.
    for (float speed : {25.f, 47.f, 70.f, 95.f})
        for (float start : {180.f, 180.33f, 180.71f}) {
            place({start, 5.5f});
            avatar->setVelocity({speed, 0});
            host.frame(60);
            EXPECT_NEAR(avatar->position().x, 200 - 0.4f, 0.03f) << speed << " from " << start;
        }
}

TEST_F(Walls, ADoorShutByATriggerHandlerBlocksFromTheNextStepOfTheSameFrame) {
    struct ShutDoor : engine::Component {
        std::function<void()> shut;
        void onTriggerStart(const engine::Collider&) override { shut(); }
    };
    water->object().addComponent<ShutDoor>().shut = [&] { walls->set({5, 0, 0}, &tiles.closedDoor); };
    water->set({4, 0, 0}, &tiles.water);
    host.backend().setFrameTime(2 * frameTime);
    place({4.5f, 0.5f});
    avatar->setVelocity({5, 0});
    host.frame();  // step one: into the water, the door shuts; step two: against the door
    EXPECT_EQ(world().stats().steps, 2u);
    EXPECT_LT(avatar->position().x, 5 - 0.4f + 0.02f);
}

TEST_F(Walls, ASolidLayerSwitchedOffOrNoLongerSolidStopsBlocking) {
    host.backend().setFrameTime(frameTime);
    fillRect(*walls, 3, -3, 3, 3, &tiles.wall);
    struct Case {
        const char* name;
        void (*off)(engine::CellLayer&);
        void (*on)(engine::CellLayer&);
    };
    const Case cases[] = {
        {"inactive", [](engine::CellLayer& l) { l.object().setActive(false); },
         [](engine::CellLayer& l) { l.object().setActive(true); }},
        {"not solid", [](engine::CellLayer& l) { l.solid = false; }, [](engine::CellLayer& l) { l.solid = true; }},
    };
    for (const Case& c : cases) {
        c.off(*walls);
        place({1, 0.5f});
        avatar->setVelocity({5, 0});
        host.frame(40);
        EXPECT_GT(avatar->position().x, 4) << c.name;
        c.on(*walls);
        place({1, 0.5f});
        avatar->setVelocity({5, 0});
        host.frame(40);
        EXPECT_NEAR(avatar->position().x, 3 - 0.4f, 0.03f) << c.name;
    }
}

}  // namespace

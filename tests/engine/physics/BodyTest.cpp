// Bodies: queued moves and forces, teleports through the object's position, the fixed-step
// clock, and refusal of input that would poison the simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsScene.h"

using physics_test::PhysicsScene;

namespace {

// Checks how a Body answers moves, forces, gravity, teleports and bad input, counted in fixed
// steps. A test sets up the avatar, calls host.frame() and reads position and velocity; queued
// moves and forces show only after a frame that ran a step. How many steps a frame runs depends on
// the backend's frame time. Tests therefore call stepFrames to get one step per frame, or set
// their own frame time where the step clock itself is examined. The step h is 0.02 s, which the
// expected numbers build on.
constexpr float h = engine::Time::fixedDelta;

struct Bodies : PhysicsScene {
    // One physics step per frame from here on.
    void stepFrames() { host.backend().setFrameTime(h); }
};

TEST_F(Bodies, MovePositionLandsOnTheTargetAtTheNextStepDespiteGravityAndDrag) {
    stepFrames();
    // The fixture sets the gravity scale to 0, so gravity has to be turned on here. With gravity
    // and drag both acting, landing on the target shows that the move overrides them.
    avatar->setGravityScale(1);
    avatar->setLinearDrag(2);
    place({0, 0});
    avatar->setVelocity({1, 0});
    avatar->movePosition({3, 3});  // overwritten: the last call before the step wins
    avatar->movePosition({0.5f, 0.25f});
    EXPECT_EQ(avatar->position(), (engine::Vec2{0, 0})) << "nothing moves before the step";
    host.frame();
    EXPECT_NEAR(avatar->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(avatar->position().y, 0.25f, 1e-4f);
    // Its velocity is what the step would have made of it without the move.
    const float damp = 1 + h * 2;
    // Drag divides the velocity by 1 + h * drag, here 1.04, so 1 becomes about 0.96. Gravity is
    // added before that division, which is why the y value is divided too.
    EXPECT_NEAR(avatar->velocity().x, 1 / damp, 1e-4f);
    EXPECT_NEAR(avatar->velocity().y, -engine::PhysicsWorld::defaultGravity * h / damp, 1e-4f);

    host.frame();
    // The second step advances by velocity times h, about 0.018. A move still in force would hold
    // x at 0.5, which the tolerance of 0.002 would not let pass.
    EXPECT_NEAR(avatar->position().x, 0.5f + avatar->velocity().x * h, 2e-3f) << "the move is used up";
}

TEST_F(Bodies, MovePositionIsStoppedByWalls) {
    stepFrames();
    fillRect(*walls, 2, -3, 2, 3, &tiles.wall);
    place({1, 0.5f});
    // The target lies inside the wall cell, which spans x = 2 to 3.
    avatar->movePosition({2.5f, 0.5f});
    host.frame();
    // The centre can get no nearer to the wall's face at x = 2 than the radius 0.4, so it stops
    // near 1.6; 0.02 is slack for the contact. The lower bound below shows that the body did move
    // from x = 1.
    EXPECT_LE(avatar->position().x, 2 - 0.4f + 0.02f);
    EXPECT_GT(avatar->position().x, 1.5f);
}

TEST_F(Bodies, ForceActsOverEveryStepOfTheNextPhaseThenEnds) {
    avatar->setMass(2);
    place({0, 0});
    const engine::Vec2 force{2, 0};  // 1 unit/s^2 on mass 2
    struct Case {
        double frameTime;
        int addsBeforeAStep;  // frames in a row with addForce before the phase with steps
        float expectedSpeed;
    };
    // In the last case the first frame runs no step, so two forces of 2 are waiting when the
    // second frame steps: 4 / 2 * 0.02 = 0.04, the same as 2 * h.
    const Case cases[] = {
        {h, 1, 1 * h},
        {2 * h, 1, 2 * h},  // two steps in the next phase: twice the push
        // A frame of 0.01 s runs no step: its force waits and adds to the next frame's.
        {0.01, 2, 2 * h},
    };
    // Each case leaves the step clock with no time left over, so the next starts clean.
    for (const Case& c : cases) {
        host.backend().setFrameTime(c.frameTime);
        avatar->setVelocity({0, 0});
        const auto before = world().stats().steps;
        for (int i = 0; i < c.addsBeforeAStep; ++i) {
            avatar->addForce(force);
            host.frame();
        }
        EXPECT_GT(world().stats().steps, before);
        EXPECT_NEAR(avatar->velocity().x, c.expectedSpeed, 1e-5f) << "frame time " << c.frameTime;
        // Two frames are needed because a single frame of 0.01 s would run no step and prove
        // nothing.
        host.frame(2);
        EXPECT_NEAR(avatar->velocity().x, c.expectedSpeed, 1e-5f) << "no push without a new force";
    }
}

TEST_F(Bodies, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
    stepFrames();
    fillRect(*walls, 5, -3, 5, 3, &tiles.wall);
    place({0, 0.5f});
    avatar->setVelocity({3, 0});
    host.frame();
    place({8, 0.5f});  // beyond the wall: a teleport is not stopped by it
    host.frame();
    // The teleport is applied before the step moves the body, so the kept velocity carries it on
    // from x = 8 to 8.06.
    EXPECT_NEAR(avatar->position().x, 8 + 3 * h, 1e-4f);
    EXPECT_NEAR(avatar->velocity().x, 3, 1e-5f);
    EXPECT_EQ(avatar->object().position().z, -10) << "the depth of the object is kept";
}

TEST_F(Bodies, SlowFrameRunsAtMostFiveStepsAndOwesNothing) {
    place({0, 0});
    avatar->setVelocity({1, 0});
    host.backend().setFrameTime(0.5);
    const auto before = world().stats().steps;
    host.frame();
    // 0.5 s would be 25 steps of 0.02 s; the cap cuts them to 5.
    EXPECT_EQ(world().stats().steps - before, 5u);
    EXPECT_NEAR(avatar->position().x, 5 * h, 1e-4f);
    host.backend().setFrameTime(h);
    host.frame();
    // One step is due for the new frame, which makes 6, and 7 leaves room for one more. Working
    // off the 20 dropped steps would go past that at once.
    EXPECT_LE(world().stats().steps - before, 7u) << "the dropped time is not made up later";
}

TEST_F(Bodies, GravityPullsDownTheScreenByTheWorldStrengthTimesTheBodyScale) {
    stepFrames();
    struct Case {
        float strength, scale;
    };
    const Case cases[] = {{9.81f, 0}, {9.81f, 1}, {10, 5}, {4, -1}};
    for (const Case& c : cases) {
        world().setGravity(c.strength);
        avatar->setGravityScale(c.scale);
        place({0, 0});
        avatar->setVelocity({0, 0});
        host.frame(25);  // half a second of steps
        // Down the screen is negative y. Strength 10 with scale 5 gives -25 after half a second,
        // and scale -1 with strength 4 gives +2, so the body rises.
        EXPECT_NEAR(avatar->velocity().y, -c.strength * c.scale * 0.5f, 1e-3f) << c.strength << " x " << c.scale;
        EXPECT_EQ(avatar->velocity().x, 0);
    }
    world().setGravity(NAN);
    // The 4 is the strength of the last case above, so a change to the end of that table changes
    // this value too.
    EXPECT_EQ(world().gravity(), 4) << "a strength that is not finite is refused";
    EXPECT_TRUE(host.log().contains("PhysicsWorld: refused a gravity strength that is not finite"));
}

TEST_F(Bodies, KinematicAndStaticBodiesIgnoreGravityForcesAndWalls) {
    stepFrames();
    avatar->setGravityScale(1);
    fillRect(*walls, 1, -3, 1, 3, &tiles.wall);
    struct Case {
        engine::BodyKind kind;
        float expectedX;  // after 20 steps at 5 units a second from x = 0
    };
    // The kinematic body travels 20 * 5 * 0.02 = 2 and ends beyond the wall's near face at x = 1.
    // Static has to stay last, because the movePosition check after the loop uses the kind left by
    // the final case.
    const Case cases[] = {{engine::BodyKind::Kinematic, 20 * 5 * h}, {engine::BodyKind::Static, 0}};
    for (const Case& c : cases) {
        avatar->setKind(c.kind);
        place({0, 0.5f});
        avatar->setVelocity({5, 0});
        for (int i = 0; i < 20; ++i) {
            avatar->addForce({0, 50});
            host.frame();
        }
        EXPECT_NEAR(avatar->position().x, c.expectedX, 1e-3f) << "the wall at x = 1 does not stop it";
        EXPECT_NEAR(avatar->position().y, 0.5f, 1e-5f) << "neither gravity nor the force moved it";
    }
    avatar->movePosition({-4, 2});
    host.frame();
    EXPECT_EQ(avatar->position(), (engine::Vec2{-4, 2})) << "a static body is put where it is moved";
}

TEST_F(Bodies, InputThatIsNotFiniteIsRefusedWithAWarning) {
    stepFrames();
    place({1, 2});
    avatar->setVelocity({0.5f, 0});
    host.frame();
    const engine::Vec2 pos = avatar->position();
    const float inf = INFINITY, nan = NAN;
    // The warning is compared as a whole, so a change of wording in the engine has to be repeated
    // here. Mass 0 and radius -1 are finite but still refused.
    struct Case {
        std::string warning;
        std::function<void(engine::Body&)> act;
    };
    const Case cases[] = {
        {"Body on \"Avatar\": refused move to (nan, 0)",
         [&](engine::Body& b) {
             b.movePosition({nan, 0});
         }},
        {"Body on \"Avatar\": refused force (inf, 1)",
         [&](engine::Body& b) {
             b.addForce({inf, 1});
         }},
        {"Body on \"Avatar\": refused velocity (0, -inf)",
         [&](engine::Body& b) {
             b.setVelocity({0, -inf});
         }},
        {"Body on \"Avatar\": refused linear drag nan", [&](engine::Body& b) { b.setLinearDrag(nan); }},
        {"Body on \"Avatar\": refused gravity scale inf", [&](engine::Body& b) { b.setGravityScale(inf); }},
        {"Body on \"Avatar\": refused mass 0", [&](engine::Body& b) { b.setMass(0); }},
        {"Body on \"Avatar\": refused circle radius -1", [&](engine::Body& b) { b.setCircle(-1); }},
        {"Body on \"Avatar\": refused a position that is not finite; it stays where it was",
         [&](engine::Body& b) {
             // This one goes through the object and not the body. The whole position is refused,
             // so the finite y of 3 is not taken over either.
             b.object().setPosition({nan, 3, -10});
         }},
    };
    engine::Vec2 expected = pos;
    for (const Case& c : cases) {
        // The log is emptied for each case because the check below wants exactly one warning and
        // no others.
        host.log().clear();
        c.act(*avatar);
        host.frame();
        // The body keeps drifting at 0.5 units a second, so each case adds 0.01 to the expected x.
        // A refused call must neither stop the body nor shift it.
        expected = expected + engine::Vec2{0.5f * h, 0};
        EXPECT_EQ(host.log().texts(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_NEAR(avatar->position().x, expected.x, 1e-4f) << c.warning;
        EXPECT_NEAR(avatar->position().y, expected.y, 1e-4f) << c.warning;
        EXPECT_NEAR(avatar->velocity().x, 0.5f, 1e-5f) << c.warning;
        EXPECT_EQ(avatar->radius(), 0.4f);
        EXPECT_EQ(avatar->mass(), 1.f);
    }
    EXPECT_EQ(avatar->object().position().z, -10);
}

}  // namespace

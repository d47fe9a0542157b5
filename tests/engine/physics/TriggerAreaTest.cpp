// Trigger areas of tile layers: which events a body's walk over the tiles produces, in which
// order, and that they follow tile edits under a resting body but never time standing still.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using physics_test::PhysicsScene;
using Events = std::vector<std::string>;

namespace {

struct TriggerAreas : PhysicsScene {
    // Runs while the scene is being built, so the tiles are in place before the first step. The
    // corners are inclusive: the ground ends at x = 0, the water spans 0 to 10, and no cell
    // belongs to both layers.
    void fill(engine::Scene&) override {
        // Ground, a lake ten cells wide, ground again.
        fillRect(*ground, -20, -5, -1, 5, &tiles.grass);
        fillRect(*water, 0, -5, 9, 5, &tiles.water);
        fillRect(*ground, 10, -5, 29, 5, &tiles.grass);
    }
};

// Each layer-side event comes in the first step after the avatar's edge crossed the line.
void expectJustPast(const std::vector<float>& xs, const std::vector<float>& lines, float travel) {
    // Guards the indexing below. It leaves only this helper, so the calling test goes on after a
    // failure here.
    ASSERT_EQ(xs.size(), lines.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // `travel` is the signed distance covered in one step. Its sign picks the direction, so
        // `past` is positive once the line has been crossed, whichever way the body moves.
        const float past = travel > 0 ? xs[i] - lines[i] : lines[i] - xs[i];
        EXPECT_GT(past, 0) << "event " << i << " at x = " << xs[i];
        // More than one step past the line would mean that the event came a step late. The small
        // extra allows for rounding.
        EXPECT_LE(past, std::abs(travel) + 1e-3f) << "event " << i << " at x = " << xs[i];
    }
}

TEST_F(TriggerAreas, WalkFromGroundIntoWaterAndBackOntoGround) {
    place({-3, 0.5f});
    host.frame(2);
    EXPECT_EQ(events, (Events{"Ground: start Avatar", "Avatar: start Ground"})) << "the avatar stands on ground";
    events.clear();
    // Only the ground has recorded a position so far, so the water's list needs no clearing here.
    groundRec->xs.clear();

    avatar->setVelocity({4, 0});
    // Far enough to be past the last line at 10.4, where the back edge leaves the water.
    walkUntilX(14);
    EXPECT_EQ(events,
              (Events{"Water: start Avatar", "Avatar: start Water", "Ground: stop Avatar", "Avatar: stop Ground",
                      "Ground: start Avatar", "Avatar: start Ground", "Water: stop Avatar", "Avatar: stop Water"}));
    // Radius 0.4: the front edge enters, then the back edge leaves.
    std::vector<float> xs{waterRec->xs[0], groundRec->xs[0], groundRec->xs[1], waterRec->xs[1]};
    // The avatar's centre at each event: the front edge meets the water at 0 - 0.4, the back edge
    // leaves the ground at 0 + 0.4, the front edge meets the far ground at 10 - 0.4, and the back
    // edge leaves the water at 10 + 0.4.
    expectJustPast(xs, {-0.4f, 0.4f, 9.6f, 10.4f}, 4 * engine::Time::fixedDelta);
    EXPECT_TRUE(avatar->isTouching(*ground));
    EXPECT_FALSE(avatar->isTouching(*water));

    // Both layers have recorded positions by now, so both lists must be emptied or the indexes
    // below would pick up the first walk.
    events.clear();
    groundRec->xs.clear();
    waterRec->xs.clear();
    avatar->setVelocity({-4, 0});
    walkUntilX(-3);
    EXPECT_EQ(events,
              (Events{"Water: start Avatar", "Avatar: start Water", "Ground: stop Avatar", "Avatar: stop Ground",
                      "Ground: start Avatar", "Avatar: start Ground", "Water: stop Avatar", "Avatar: stop Water"}));
    xs = {waterRec->xs[0], groundRec->xs[0], groundRec->xs[1], waterRec->xs[1]};
    // The same lines in reverse. Going left, the front edge is the left one, so the water is
    // entered at 10 + 0.4 and left at 0 - 0.4.
    expectJustPast(xs, {10.4f, 9.6f, 0.4f, -0.4f}, -4 * engine::Time::fixedDelta);
}

TEST_F(TriggerAreas, CrossingInOneStepSendsTheStartBeforeTheStop) {
    place({-5, 0.5f});
    host.frame(2);
    events.clear();
    // The jump leaves the ground and enters the water with no step in between. Ground sorts before
    // water, yet its stop comes last: starts go ahead of stops, whatever the sort order.
    place({5, 0.5f});
    host.frame(2);
    EXPECT_EQ(events,
              (Events{"Water: start Avatar", "Avatar: start Water", "Ground: stop Avatar", "Avatar: stop Ground"}));
}

TEST_F(TriggerAreas, StartsAndStopsOfOneStepComeInSortOrder) {
    // Both layers get a tile in the same lone cell, so the avatar enters and leaves the two in the
    // same step.
    ground->set({50, 50, 0}, &tiles.grass);
    water->set({50, 50, 0}, &tiles.water);
    struct Case {
        int groundOrder, waterOrder;
        Events expected;
    };
    const Case cases[] = {
        {0,
         1,
         {"Ground: start Avatar", "Avatar: start Ground", "Water: start Avatar", "Avatar: start Water",
          "Ground: stop Avatar", "Avatar: stop Ground", "Water: stop Avatar", "Avatar: stop Water"}},
        {3,
         1,
         {"Water: start Avatar", "Avatar: start Water", "Ground: start Avatar", "Avatar: start Ground",
          "Water: stop Avatar", "Avatar: stop Water", "Ground: stop Avatar", "Avatar: stop Ground"}},
    };
    for (const Case& c : cases) {
        ground->sortOrder = c.groundOrder;
        water->sortOrder = c.waterOrder;
        // No tiles lie here. The frames let any leftover stop arrive before the list is cleared
        // and the case begins.
        place({70, 70});
        host.frame(2);
        events.clear();
        place({50.5f, 50.5f});
        host.frame(2);
        place({70, 70});
        host.frame(2);
        EXPECT_EQ(events, c.expected) << "ground " << c.groundOrder << ", water " << c.waterOrder;
    }
}

TEST_F(TriggerAreas, RestingBodyFeelsTilesPaintedAndErasedUnderIt) {
    // At (51, 50.5) the avatar covers cells (50, 50) and (51, 50) and nothing else.
    place({51, 50.5f});
    host.frame(3);
    EXPECT_TRUE(events.empty());

    // The avatar spans x from 50.6 to 51.4, so it reaches this cell with its left part.
    water->set({50, 50, 0}, &tiles.water);
    host.frame(2);
    EXPECT_EQ(events, (Events{"Water: start Avatar", "Avatar: start Water"}));
    events.clear();

    // The new tiles are set and the old one erased before the next step runs. That step still
    // finds water under the avatar, so there is neither a stop nor a second start.
    water->set({51, 50, 0}, &tiles.water);
    water->set({52, 50, 0}, &tiles.water);
    water->set({50, 50, 0}, nullptr);
    host.frame(3);
    EXPECT_TRUE(events.empty()) << "still on (51, 50)";

    // Rebuilding the layer and the walls around the avatar is not leaving the water.
    water->clearAll();
    // The layer is empty only between two steps, which goes unnoticed. The walls begin at x = 53,
    // clear of the avatar's edge at 51.4, so they must not push it either.
    water->set({51, 50, 0}, &tiles.water);
    fillRect(*walls, 53, 49, 54, 52, &tiles.wall);
    host.frame(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(avatar->position(), (engine::Vec2{51, 50.5f}));

    // The tile at (52, 50) is still filled, but the avatar reaches only to 51.4, so this takes
    // away the last water it touches.
    water->set({51, 50, 0}, nullptr);
    host.frame(2);
    EXPECT_EQ(events, (Events{"Water: stop Avatar", "Avatar: stop Water"})) << "the tile at (52, 50) is out of reach";
}

TEST_F(TriggerAreas, TimeScaleZeroFreezesBodiesAndFiresNothing) {
    place({-3, 0.5f});
    host.frame(2);
    events.clear();
    // The step counter shows directly that no step ran during the pause, rather than that steps
    // ran without effect.
    const auto stepsBefore = world().stats().steps;

    host.rt().time.setTimeScale(0);
    avatar->setVelocity({4, 0});
    avatar->addForce({5, 5});
    // This cell lies under the right half of the avatar, so a single step would be enough to send
    // an event.
    water->set({-3, 0, 0}, &tiles.water);
    host.wait(1);
    EXPECT_EQ(world().stats().steps, stepsBefore);
    EXPECT_EQ(avatar->position(), (engine::Vec2{-3, 0.5f}));
    // The velocity set during the pause can be read back at once, but the force has not changed it
    // yet.
    EXPECT_EQ(avatar->velocity(), (engine::Vec2{4, 0}));
    EXPECT_TRUE(events.empty());

    host.rt().time.setTimeScale(1);
    host.frame(2);
    // The tile painted during the pause is felt in the first steps afterwards. The ground was
    // touched all along and sends nothing.
    EXPECT_EQ(events, (Events{"Water: start Avatar", "Avatar: start Water"}));
    EXPECT_GT(avatar->velocity().x, 4) << "the force added while paused acts once time runs";
}

TEST_F(TriggerAreas, SwitchedOffPartiesStopTouchingAndDestroyedOnesGoQuietly) {
    place({-3, 0.5f});
    host.frame(2);
    events.clear();

    // The avatar's own components are switched off with it: only the layer hears.
    avatar->object().setActive(false);
    host.frame(2);
    EXPECT_EQ(events, (Events{"Ground: stop Avatar"}));
    events.clear();
    // Switching the avatar back on counts as a new contact, so this time both sides hear a start.
    avatar->object().setActive(true);
    host.frame(2);
    EXPECT_EQ(events, (Events{"Ground: start Avatar", "Avatar: start Ground"}));
    events.clear();

    // The mirror case: the layer's recorder is switched off along with its object, so only the
    // avatar hears the stop.
    ground->object().setActive(false);
    host.frame(2);
    EXPECT_EQ(events, (Events{"Avatar: stop Ground"}));
    // Lets the renewed contact send its starts, so that the list is empty and the avatar is
    // touching the ground when the layer is destroyed.
    ground->object().setActive(true);
    host.frame(2);
    events.clear();

    host.scene().destroy(ground->object());
    host.frame(3);
    EXPECT_TRUE(events.empty());
    // Brings the avatar into contact with the water, so that destroying it happens during a
    // contact as well.
    place({5, 0.5f});
    host.frame(2);
    events.clear();
    host.scene().destroy(avatar->object());
    host.frame(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(world().queryPoint({-3, 0.5f}).has_value());
}

// A frame of two steps: what a handler changes after the first is seen by the second.
TEST_F(TriggerAreas, ChangesMadeByAHandlerCountFromTheNextStepOfTheSameFrame) {
    struct Reaction : engine::Component {
        std::function<void()> onStart;
        void onTriggerStart(const engine::Collider&) override {
            // Calling an empty std::function would throw, and the hook is empty between cases.
            if (onStart) onStart();
        }
    };
    Reaction& reaction = water->object().addComponent<Reaction>();
    // A switched-off parent for the last case: whatever is moved under it goes inactive too,
    // though its own switch is not touched.
    engine::SceneObject& hidden = host.scene().createObject("Hidden");
    hidden.setActive(false);
    // `act` runs inside the water's start handler, in the middle of a step, and `undo` puts the
    // layer back for the next case.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> undo;
        Events expected;
    };
    // The start comes from the first step and the stop from the second. The avatar's own start
    // still arrives although the handler has already changed the layer.
    const Events both{"Water: start Avatar", "Avatar: start Water", "Water: stop Avatar", "Avatar: stop Water"};
    const Case cases[] = {
        {"erases the tile",
         [&] {
             water->set({50, 50, 0}, nullptr);
         },
         [&] {
             water->set({50, 50, 0}, &tiles.water);
         },
         both},
        // The layer's own components are switched off with it.
        {"switches the layer off",
         [&] { water->object().setActive(false); },
         [&] { water->object().setActive(true); },
         {"Water: start Avatar", "Avatar: start Water", "Avatar: stop Water"}},
        {"stops the area", [&] { water->triggerArea = false; }, [&] { water->triggerArea = true; }, both},
        // The layer alone is switched off: the other components of its object still hear.
        {"switches the layer component off", [&] { water->setEnabled(false); }, [&] { water->setEnabled(true); }, both},
        {"moves the layer under a hidden object",
         [&] { water->object().setParent(&hidden); },
         [&] { water->object().setParent(nullptr); },
         {"Water: start Avatar", "Avatar: start Water", "Avatar: stop Water"}},
    };
    // One host.frame() now runs exactly two steps, so a start and the stop it leads to fall into
    // the same frame.
    host.backend().setFrameTime(2 * engine::Time::fixedDelta);
    water->set({50, 50, 0}, &tiles.water);
    for (const Case& c : cases) {
        place({70, 70});
        host.frame();
        events.clear();
        reaction.onStart = c.act;
        place({50.5f, 50.5f});
        host.frame();
        EXPECT_EQ(events, c.expected) << c.name;
        // Emptied before the undo, so that the old action cannot run again when the layer is
        // restored.
        reaction.onStart = nullptr;
        c.undo();
    }
}

TEST_F(TriggerAreas, ALayerAddedToTheRunningSceneIsFeltFromTheNextFrame) {
    place({-3, 0.5f});
    host.frame(2);
    events.clear();
    // The layer joins an object that has been in the scene for a while.
    engine::SceneObject& lava = host.scene().createObject("Lava");
    // Runs a frame with the bare object first, so that the layer really is added to something
    // already in the scene.
    host.frame();
    engine::CellLayer& layer = lava.addComponent<engine::CellLayer>();
    layer.sortOrder = 2;
    layer.triggerArea = true;
    // note() writes through this pointer, so it must be set before the next frame. It does not
    // read `watch`, which can stay unset.
    lava.addComponent<physics_test::Recorder>().events = &events;
    layer.set({-3, 0, 0}, &tiles.water);
    host.frame();
    EXPECT_EQ(events, (Events{"Lava: start Avatar", "Avatar: start Lava"}));
    events.clear();
    // Destroyed while the avatar still touches it. No stop may come, and the contact with the
    // ground beneath must survive.
    host.scene().destroy(lava);
    host.frame(3);
    EXPECT_TRUE(events.empty()) << "a destroyed layer goes quietly";
    EXPECT_TRUE(avatar->isTouching(*ground));
}

TEST_F(TriggerAreas, TwoAvatarsAreToldApartAndInTheOrderTheyJoined) {
    engine::SceneObject& second = host.scene().createObject("Avatar2");
    second.setTag("Player");
    engine::Body& body2 = second.addComponent<engine::Body>();
    body2.setCircle(0.4f);
    body2.setGravityScale(0);
    second.addComponent<physics_test::Recorder>().events = &events;
    place({-5, 0.5f});
    // Three units above the first avatar: far enough that the circles do not meet, and still
    // within the rows that ground and water fill.
    second.setPosition({-5, 3.5f, -10});
    host.frame(2);
    events.clear();
    // Both step from ground into water at once; the second avatar's events follow the first's.
    place({5, 0.5f});
    second.setPosition({5, 3.5f, -10});
    host.frame(2);
    // Starts come before stops, and for the same layer the avatar that joined first is served
    // first. On each contact the layer hears before the avatar does.
    EXPECT_EQ(events,
              (Events{"Water: start Avatar", "Avatar: start Water", "Water: start Avatar2", "Avatar2: start Water",
                      "Ground: stop Avatar", "Avatar: stop Ground", "Ground: stop Avatar2", "Avatar2: stop Ground"}));
}

TEST_F(TriggerAreas, EventsNameTheOtherPartyAndItsTag) {
    struct Tags : engine::Component {
        std::vector<std::string> seen;
        void onTriggerStart(const engine::Collider& c) override {
            // Writes down which of the two pointers is set, so the test sees whether the other
            // party was a body or a layer.
            seen.push_back(std::string(c.tag()) + (c.body ? " body" : "") + (c.layer ? " layer" : ""));
        }
    };
    Tags& onGround = ground->object().addComponent<Tags>();
    Tags& onAvatar = avatar->object().addComponent<Tags>();
    place({-3, 0.5f});
    host.frame(2);
    EXPECT_EQ(onGround.seen, (Events{"Player body"}));
    // The ground object was never given a tag, so it reports the default one.
    EXPECT_EQ(onAvatar.seen, (Events{"Untagged layer"}));
}

}  // namespace

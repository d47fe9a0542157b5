// The inside of a Body, shared by Body.cpp and PhysicsWorld.cpp: Box2D types stay inside
// the physics folder.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/TriggerTest.h"

namespace engine {

struct Body::Impl {
    BodyShape shape = BodyShape::Circle;
    float radius = 0.5f;
    Vec2 size{1, 1};
    BodyKind kind = BodyKind::Dynamic;
    float drag = 0;
    float gravityScale = 1;
    float mass = 1;
    Vec2 velocity{};  // kept here until the body joins the simulation

    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    bool shapeDirty = false;
    // The object's positionVersion when the world last placed the body or wrote it back.
    std::uint64_t placedVersion = 0;
    bool placed = false;

    bool hasMove = false;
    Vec2 move{};
    Vec2 pendingForce{};  // added since the last physics phase
    Vec2 phaseForce{};    // acting over the steps of the current phase

    // Trigger-area layers touched after the last step, in event order.
    std::vector<CellLayer*> touching;
    // One per layer of the world's list, in its order.
    std::vector<TouchMemo> memos;

    // Creates the simulated body at `position` from the settings above.
    void join(b2World& world, Vec2 position);
    void leave(b2World& world);
    void rebuildFixture();
    void applyMass();
};

}  // namespace engine

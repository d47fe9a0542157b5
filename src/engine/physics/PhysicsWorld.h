// The physics of one scene: scene.service<engine::PhysicsWorld>().
//
// Each frame's physics phase runs fixed steps of Time::fixedDelta of game time out of an
// accumulator: none while the time scale is 0, at most maxStepsPerFrame so that one slow frame
// cannot make the next one slower still (the time beyond that is dropped). Each step:
//  1. picks up bodies whose object was moved, and rebuilds the wall shapes of solid layers for
//     the chunks whose tiles (or the tiles next to them) changed;
//  2. applies queued moves and forces and advances the simulation;
//  3. writes the bodies' positions back to their objects;
//  4. tests every body against the trigger-area layers and sends the changes.
//
// Trigger areas: a tile layer with triggerArea = true is touched by a body whose shape overlaps
// at least one of its tiles (by more than touchTolerance, so float noise of a body gliding
// along a cell edge cannot chatter). When that answer changes, the enabled components on the
// layer's active object get onTriggerStart/onTriggerStop with other = {body's object, body},
// then those on the body's object with other = {layer's object, layer}. Within one step every
// start is sent before any stop (bodies in the order they joined the world, layers by
// sortOrder, then scene order): a body that crosses from one area into the next within a
// single step is then seen exactly as one that overlapped both for a while. Nothing is sent
// for a body or layer that is destroyed; a body or layer that is switched off stops touching.
//
// Walls: the tiles whose TileAsset::blocks is true, on layers with solid = true. Their outline
// is built per 16 x 16 chunk as chains of merged straight edges, smoothed across chunk borders,
// so a body slides along a wall of any length without catching on seams. Only the wall pieces
// near a dynamic body take part in the simulation. A step in which some body moves more than
// a quarter of its size is swept (continuous collision), so a fast body cannot jump through a
// wall; slower steps skip that cost. A body inside a wall (a wall painted over it) is not
// pushed out and can walk out, but not back in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math/Vec.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Scene.h"

namespace engine {

class Body;

class PhysicsWorld : public SceneService {
public:
    static constexpr float defaultGravity = 9.81f;
    static constexpr int maxStepsPerFrame = 5;
    static constexpr float touchTolerance = 1e-4f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // Strength of the pull down the screen (towards negative y), in world units per second^2.
    void setGravity(float strength);
    float gravity() const;

    void runPhase(FramePhase phase) override;
    // One fixed step now, outside the frame's accumulator (tests and benchmarks).
    void step();

    // The body under a world point (the last that joined the world wins), else the blocking
    // tile of a solid layer there (highest sortOrder first). Trigger areas are not reported.
    std::optional<Collider> queryPoint(Vec2 world) const;

    // What the walls cost, for tests and benchmarks.
    struct Stats {
        int wallChains = 0;             // merged outline pieces of every wall
        int wallEdges = 0;              // straight edges in all of them
        int wallFixtures = 0;           // chains in the simulation now: those near a body
        std::uint64_t chunkBuilds = 0;  // wall chunks (re)built since the world began
        std::uint64_t steps = 0;
    };
    Stats stats() const;

private:
    friend class Body;
    void addBody(Body& body);
    void removeBody(Body& body);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

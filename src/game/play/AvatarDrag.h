// The drag steps that JustPan and PanZoom share, working on the fields of whichever of the two
// owns the drag. The map follows the finger: on ground the avatar is moved by position towards
// the point where the press began (the camera follows the avatar, so the distance shrinks as it
// goes); off ground the drag only pushes the body and the terrain decides how it moves.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"

namespace engine {
class Body;
class Camera;
class Component;
}  // namespace engine

namespace game {

class AvatarDrag {
public:
    // A move waits for the next physics step, and frames come faster than steps: a frame
    // without a step adds its move to the waiting one instead of replacing it, so the avatar
    // closes the distance at the full rate whatever the frame rate.
    struct QueuedMove {
        bool pending = false;
        std::uint64_t atStep = 0;
        engine::Vec2 target{};
    };

    struct Fields {
        engine::Camera* camera;
        engine::Body* body;
        engine::Vec3& touchStart;
        bool& multiTouch;
        bool& hasCrossedBoundary;
        bool isOnGround;
        int panSpeedUp;
        // Whether the press being held began on the map. A finger that went down on a button
        // and slid onto the map must not drag towards the start point of an older press.
        bool& pressOnMap;
        QueuedMove& queued;
    };

    // A new press outside the UI starts a fresh drag.
    static void press(engine::Component& owner, Fields f);
    // True when exactly two fingers are down outside the UI: the drag waits for a new press.
    static bool twoFingers(engine::Component& owner, Fields f);
    // Moves or pushes the avatar while the pointer is held; true when the frame's drag is done.
    static bool drag(engine::Component& owner, Fields f);
    // A release ends a crossed-boundary stop, so the next press drags again.
    static void release(engine::Component& owner, Fields f);

    // The force per world unit of finger offset off ground.
    static constexpr float forcePerUnit = 0.01f;

private:
    static bool overUi(engine::Component& owner);
    static engine::Vec3 pointerWorld(engine::Component& owner, const engine::Camera& camera);
};

}  // namespace game

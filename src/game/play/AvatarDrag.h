// The one-finger drag that walks the avatar in play, shared by JustPan and PanZoom. The map
// follows the finger: on ground the avatar is moved by position towards the point where the
// press began (the camera follows the avatar, so the distance shrinks as it goes); off ground
// the drag only pushes the body and the terrain decides how it moves. The terrain components
// write isItOnBaseTilesMap and hasCrossedBoundary.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
class Camera;
}  // namespace engine

namespace game {

class AvatarDrag : public engine::Component {
public:
    engine::Camera* baseCamera = nullptr;
    engine::Body* playerRigidBody = nullptr;
    engine::Vec3 touchStart{};
    int panSpeedUp = 1;
    bool multiTouch = false;
    bool hasCrossedBoundary = false;
    bool isItOnBaseTilesMap = false;

    void update() override;

    // One frame of walking as a finger held `offset` world units from where its press began:
    // on ground the avatar closes the offset at panSpeedUp per second, elsewhere it is pushed
    // with forcePerUnit per unit. The keyboard and the pads walk through this too, so every
    // terrain treats them as it treats a finger.
    void walkBy(engine::Vec2 offset);

    // The force per world unit of finger offset off ground.
    static constexpr float forcePerUnit = 0.01f;

protected:
    AvatarDrag() = default;

    // Runs in a frame with exactly two fingers down outside the UI, after the drag has been
    // told to wait for a new press.
    virtual void onTwoFingers() {}

private:
    // A move waits for the next physics step, and frames come faster than steps: a frame
    // without a step adds its move to the waiting one instead of replacing it, so the avatar
    // closes the distance at the full rate whatever the frame rate.
    struct QueuedMove {
        bool pending = false;
        std::uint64_t atStep = 0;
        engine::Vec2 target{};
    };

    // A new press outside the UI starts a fresh drag.
    void press();
    // True when exactly two fingers are down outside the UI: the drag waits for a new press.
    bool twoFingers();
    // Moves or pushes the avatar while the pointer is held; true when the frame's drag is done.
    bool drag();
    // A release ends a crossed-boundary stop, so the next press drags again.
    void release();

    bool overUi() const;
    engine::Vec3 pointerWorld() const;

    // Whether the press being held began on the map. A finger that went down on a button and
    // slid onto the map must not drag towards the start point of an older press.
    bool pressOnMap_ = false;
    QueuedMove queued_;
};

}  // namespace game

// The one-finger drag of the single player, shared by JustPan and PanZoom: it follows the
// primary pointer from the press on (see AvatarDrag for how the avatar moves). Two fingers
// stop the drag until the next press. The terrain components write isItOnBaseTilesMap and
// hasCrossedBoundary.
#pragma once

#include "game/play/movement/AvatarDrag.h"

namespace engine {
class Camera;
}

namespace game {

class PointerDrag : public AvatarDrag {
public:
    engine::Camera* baseCamera = nullptr;
    engine::Body* playerRigidBody = nullptr;
    engine::Vec3 touchStart{};
    bool multiTouch = false;
    bool hasCrossedBoundary = false;
    bool isItOnBaseTilesMap = false;

    void update() override;

    // One frame of walking as a finger held `offset` world units from where its press began
    // (see AvatarDrag); the keyboard and the pads walk the single player through this.
    void walkBy(engine::Vec2 offset);

protected:
    PointerDrag() = default;

    // Runs in a frame with exactly two fingers down outside the UI, after the drag has been
    // told to wait for a new press.
    virtual void onTwoFingers() {}

private:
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

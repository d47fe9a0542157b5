// Drag and pinch in one component: one finger walks the avatar as JustPan does, two fingers
// zoom the camera and suspend the drag until the next press.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/play/AvatarDrag.h"

namespace engine {
class Body;
class Camera;
}  // namespace engine

namespace game {

class PanZoom : public engine::Component {
public:
    engine::Camera* baseCamera = nullptr;
    engine::Body* playerRigidBody = nullptr;
    engine::Vec3 touchStart{};
    float zoomOutMin = 10.0f;
    float zoomOutMax = 100.0f;
    float zoomPower = 0.2f;
    int panSpeedUp = 1;
    bool multiTouch = false;
    bool hasCrossedBoundary = false;
    bool isItOnBaseTilesMap = false;

    void update() override;
    void zoom(float increment);

private:
    AvatarDrag::Fields fields() {
        return {baseCamera,         playerRigidBody, touchStart,  multiTouch, hasCrossedBoundary,
                isItOnBaseTilesMap, panSpeedUp,      pressOnMap_, queued_};
    }
    bool pressOnMap_ = false;
    AvatarDrag::QueuedMove queued_;
};

}  // namespace game

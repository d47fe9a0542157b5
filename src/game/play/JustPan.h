// The one-finger drag that walks the avatar in play (see AvatarDrag for how it moves). The
// terrain components write isItOnBaseTilesMap and hasCrossedBoundary; mode switching
// disables the whole component while an overlay is open.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/play/AvatarDrag.h"

namespace engine {
class Body;
class Camera;
}  // namespace engine

namespace game {

class JustPan : public engine::Component {
public:
    engine::Camera* baseCamera = nullptr;
    engine::Body* playerRigidBody = nullptr;
    engine::Vec3 touchStart{};
    int panSpeedUp = 1;
    bool multiTouch = false;
    bool hasCrossedBoundary = false;
    bool isItOnBaseTilesMap = false;

    void update() override;

private:
    AvatarDrag::Fields fields() {
        return {baseCamera,         playerRigidBody, touchStart,  multiTouch, hasCrossedBoundary,
                isItOnBaseTilesMap, panSpeedUp,      pressOnMap_, queued_};
    }
    bool pressOnMap_ = false;
    AvatarDrag::QueuedMove queued_;
};

}  // namespace game

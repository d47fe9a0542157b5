// Water under the avatar: linear drag slows it while it wades. Climbing out ends the current
// drag and stops the avatar on the bank.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class BaseTilesInterxnScript;
class JustPan;

class WaterTilesInterxnScripts : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    int waterDragAmt = 0;
    bool isOnWaterTilemap = false;
    BaseTilesInterxnScript* baseTilesBool = nullptr;
    JustPan* justPanScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;
};

}  // namespace game

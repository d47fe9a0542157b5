// Ground under the avatar: while it touches the ground layer the drag moves it by position.
// Stepping onto ground from anywhere but water ends the current drag and stops the avatar,
// so a slide down a cliff ends where the grass begins.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class JustPan;
class WaterTilesInterxnScripts;

class BaseTilesInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    bool isOnBaseTilemap = false;
    WaterTilesInterxnScripts* waterTilemapScript = nullptr;
    JustPan* justPanScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;
};

}  // namespace game

// Turns the scene's sky slowly with game time, so it stands still while the game is paused.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Sky;
}

namespace game {

class CustomSkyRotater : public engine::Component {
public:
    float rotationSpeed = 1;  // degrees per second of game time

    void awake() override;
    void update() override;

private:
    engine::Sky* sky_ = nullptr;
};

}  // namespace game

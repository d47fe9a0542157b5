// Keeps a black panel over a scene for its first seconds, so the player never sees the level
// while it is still laying its background.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class WaitABitUntilSceneStart : public engine::Component {
public:
    int waitTimeInt = 1;  // seconds of real time
    engine::SceneObject* blackPanel = nullptr;

    void start() override;

private:
    engine::Routine GetRidOfPanel();
};

}  // namespace game

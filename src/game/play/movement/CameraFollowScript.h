// Keeps the play camera centred on the avatar. It runs before the drag and the taps read the
// camera, so both see this frame's view, and the camera keeps its own depth in front of the
// tiles.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class CameraFollowScript : public engine::Component {
public:
    engine::SceneObject* target = nullptr;

    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};

}  // namespace game

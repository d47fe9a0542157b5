// Holding the right or the middle mouse button and moving the mouse drags a camera's view,
// the map staying under the pointer as if held by it. The draw camera carries one, so a
// player painting with the left button can move to another part of the map without leaving
// draw mode. A drag that starts over a button or panel moves nothing.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

class MouseDragCamera : public engine::Component {
public:
    engine::Camera* baseCamera = nullptr;

    void update() override;
    void onDisable() override { dragging_ = false; }

private:
    bool dragging_ = false;
    engine::Vec3 grabbed_{};  // the world point held under the pointer
};

}  // namespace game

// Drags world objects marked Draggable: a finger that comes down on one picks it up, it then
// follows the finger over the tile plane until the finger lifts. A scene needs only one; a
// second one removes itself.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

class Draggable;

class dragController : public engine::Component {
public:
    // The camera that turns the finger into a world point.
    engine::Camera* mainCamera = nullptr;

    void awake() override;
    void update() override;

    bool isDragActive() const { return isDragActive_; }
    Draggable* lastDragged() const { return _lastDragged; }

private:
    bool isDragActive_ = false;
    bool kept_ = false;
    engine::Vec2 _screenPosition{};
    engine::Vec3 _worldPosition{};
    Draggable* _lastDragged = nullptr;
};

}  // namespace game

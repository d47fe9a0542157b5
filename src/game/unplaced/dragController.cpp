/*
 * Drags one object at a time. Each update first checks for a release, then takes the pointer's or
 * first touch's position, turns it into a world point, and either moves the held object or asks
 * physics what lies under that point.
 */
#include "game/unplaced/dragController.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/unplaced/Draggable.h"

namespace game {

void dragController::awake() {
    // The first controller of the scene stays; any that come after it remove their object.
    for (dragController* other : scene().findComponents<dragController>()) {
        // kept_ is set only once a controller has passed this loop, so one that has not woken yet,
        // or is already being destroyed, does not count as the first.
        if (other != this && other->kept_ && !other->object().isDestroyed()) {
            scene().destroy(object());
            return;
        }
    }
    kept_ = true;
}

void dragController::update() {
    const engine::Input& in = input();
    if (isDragActive_) {
        const bool lastTouchEnded = in.touchCount() == 1 && (in.touches()[0].phase == engine::TouchPhase::Ended ||
                                                             in.touches()[0].phase == engine::TouchPhase::Cancelled);
        // Leaves before the new position is read, so the object stays where the last update put
        // it.
        if (in.pointerUp() || lastTouchEnded) {
            isDragActive_ = false;
            return;
        }
    }
    if (in.pointerHeld())
        _screenPosition = in.pointerPosition();
    else if (in.touchCount() > 0)
        _screenPosition = in.touches()[0].position;
    else
        return;
    if (!mainCamera) return;
    _worldPosition = mainCamera->screenToWorld({_screenPosition.x, _screenPosition.y, 0});

    if (isDragActive_) {
        if (_lastDragged && !_lastDragged->object().isDestroyed())
            _lastDragged->object().setPosition({_worldPosition.x, _worldPosition.y, 0});
        return;
    }
    auto* physics = scene().findService<engine::PhysicsWorld>();
    if (!physics) return;
    // Runs on every held update, not just the first, so a press that starts on empty ground picks
    // up a Draggable it slides onto.
    auto hit = physics->queryPoint(_worldPosition.xy());
    if (!hit || !hit->object) return;
    if (auto* draggable = hit->object->getComponent<Draggable>()) {
        _lastDragged = draggable;
        isDragActive_ = true;
    }
}

}  // namespace game

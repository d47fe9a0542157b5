// Walks of the UI tree shared by drawing and raycasting, so both agree on what is shown:
// canvases in tree order, each depth first in tree order, hidden branches skipped, overlay
// branches after the rest of their canvas.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

struct UiWalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    // The object's rectangle in canvas units, laid out on the way down (objects without a
    // rectangle take their parent's); and whether it has a rectangle of its own.
    Rect rect{};
    bool hasRect = false;
};

// The canvases that are roots of UI trees (not inside another canvas), in tree order.
std::vector<Canvas*> rootCanvases(const Scene& scene);

// Calls `visit` for every shown object of the canvas's tree in drawing order, with the
// combined panel-group state above and at it. With `hiddenToo`, hidden objects and what lies
// under them are visited as well, laid out where they would be shown.
void walkCanvas(Canvas& canvas, const std::function<void(SceneObject&, const UiWalkState&)>& visit,
                bool hiddenToo = false);

// The panel-group state that applies to one object.
UiWalkState groupStateOf(const SceneObject& object);

}  // namespace engine::ui

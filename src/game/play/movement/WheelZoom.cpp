#include "game/play/movement/WheelZoom.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/movement/JustZoom.h"
#include "game/ui_input/UiPointer.h"

namespace game {

void WheelZoom::update() {
    const float notches = input().scrollDelta().y;
    if (notches == 0 || !baseCamera) return;
    const engine::Vec2 mouse = input().mousePosition();
    if (engine::Camera::frontmostAt(scene(), mouse) != baseCamera) return;
    if (UiPointer::isOverUi(scene(), -1)) return;

    const engine::Vec3 before = baseCamera->screenToWorld({mouse.x, mouse.y, 0});
    const float size = baseCamera->orthographicSize;
    // A notch scales the view by the same factor at any zoom, so it feels alike close up and
    // far out.
    const float next = size * std::pow(1 - notchFactor, notches);
    const float minSize = pinch ? pinch->zoomOutMin : JustZoom::defaultZoomOutMin;
    const float maxSize = pinch ? pinch->zoomOutMax : JustZoom::defaultZoomOutMax;
    JustZoom::zoomCamera(baseCamera, size - next, minSize, maxSize);
    if (zoomAtPointer) baseCamera->bringUnder(before, mouse);
}

}  // namespace game

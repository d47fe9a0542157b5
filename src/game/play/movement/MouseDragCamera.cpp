/*
 * When the right or middle button goes down it remembers the world point under the mouse, then
 * hands that point to bringUnder in each later frame of the hold. The drag ends once neither
 * button is held.
 */
#include "game/play/movement/MouseDragCamera.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ui_input/UiPointer.h"

namespace game {

namespace {
using engine::MouseButton;
}

void MouseDragCamera::update() {
    const engine::Input& in = input();
    if (!baseCamera) return;
    const bool held = in.mouseButtonHeld(MouseButton::Right) || in.mouseButtonHeld(MouseButton::Middle);
    if (!held) {
        dragging_ = false;
        return;
    }
    const engine::Vec2 mouse = in.mousePosition();
    const bool pressed = in.mouseButtonDown(MouseButton::Right) || in.mouseButtonDown(MouseButton::Middle);
    if (pressed && !dragging_) {
        // dragging_ stays false here, so the rest of the hold moves nothing even after the mouse
        // slides off the UI, until a button goes down again.
        if (UiPointer::isOverUi(scene(), -1)) return;
        dragging_ = true;
        grabbed_ = baseCamera->screenToWorld({mouse.x, mouse.y, 0});
        return;
    }
    if (dragging_) baseCamera->bringUnder(grabbed_, mouse);
}

}  // namespace game

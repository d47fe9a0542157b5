#include "game/painting/painters/PointerToolInput.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/Grid.h"
#include "engine/ui/EventSystem.h"

namespace game {

engine::CellCoord PointerToolInput::cellUnderPointer() const {
    const engine::Vec2 p = scene_.runtime().input.pointerPosition();
    engine::Vec3 world = camera_.screenToWorld({p.x, p.y, 0});
    // The draw camera stands 10 units in front of the tile plane, as the painter takes it.
    world.z += 10;
    return engine::Grid::worldToCell(world);
}

bool PointerToolInput::overUi() const {
    const auto* events = scene_.findService<engine::ui::EventSystem>();
    return events && events->IsPointerOverUI(0);
}

ToolPointerFrame PointerToolInput::read() {
    const engine::Input& in = scene_.runtime().input;
    ToolPointerFrame f;
    if (in.pointerDown()) {
        // A press on the palette or any other control is the UI's.
        if (overUi()) return f;
        held_ = true;
        last_ = cellUnderPointer();
        f.pressed = true;
        f.alt = in.keyHeld(engine::Key::Alt);
        f.cell = last_;
        // Pressed and let go within one frame.
        if (in.pointerUp() || !in.pointerHeld()) {
            f.released = true;
            held_ = false;
        }
        return f;
    }
    if (!held_) return f;
    if (in.pointerHeld()) {
        // Over a control the drag waits; it goes on once the pointer is over the map again.
        if (overUi()) return f;
        const engine::CellCoord cell = cellUnderPointer();
        if (cell == last_) return f;
        last_ = cell;
        f.moved = true;
        f.cell = cell;
        return f;
    }
    // The last move of a quick drag comes with the release: it ends where the pointer came up,
    // unless that is over a control.
    if (!overUi()) last_ = cellUnderPointer();
    f.released = true;
    f.cell = last_;
    held_ = false;
    return f;
}

engine::CellCoord PointerToolInput::viewCentre() const {
    const engine::Vec3 p = camera_.object().position();
    return engine::Grid::worldToCell({p.x, p.y, 0});
}

}  // namespace game

#include "game/painting/painters/TouchToolInput.h"

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/Grid.h"
#include "engine/ui/EventSystem.h"

namespace game {

engine::CellCoord TouchToolInput::cellAt(engine::Vec2 screen) const {
    // At depth 0, as the shared painter takes a touch.
    return engine::Grid::worldToCell(camera_.screenToWorld({screen.x, screen.y, 0}));
}

bool TouchToolInput::firstFingerOverUi() const {
    const auto* events = scene_.findService<engine::ui::EventSystem>();
    return events && events->IsPointerOverUI(0);
}

ToolPointerFrame TouchToolInput::read() {
    ToolPointerFrame f;
    for (const SharedScreenInput::RoutedTouch& routed : scene_.service<SharedScreenInput>().touches()) {
        if (routed.owner != player_) continue;
        const engine::Touch& t = routed.touch;
        const bool lifted = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled;
        if (!finger_) {
            // The press: a finger landing in the player's half, on the map, while they draw.
            if (!t.began || !routed.inOwnHalf || firstFingerOverUi() || (drawing_ && !drawing_())) continue;
            finger_ = t.fingerId;
            last_ = cellAt(t.position);
            f.pressed = true;
            f.cell = last_;
            // The mouse of a desktop: Alt held with the press picks.
            f.alt = t.fingerId == SharedScreenInput::mouseFinger && scene_.runtime().input.keyHeld(engine::Key::Alt);
            if (lifted) {
                f.released = true;
                finger_.reset();
            }
            continue;
        }
        if (t.fingerId != *finger_) continue;
        if (lifted) {
            // A finger that moved and lifted within one frame ends where it lifted.
            if (t.phase == engine::TouchPhase::Ended && routed.inOwnHalf && !firstFingerOverUi())
                last_ = cellAt(t.position);
            f.released = true;
            f.cell = last_;
            finger_.reset();
            continue;
        }
        if (!routed.inOwnHalf || firstFingerOverUi()) continue;
        const engine::CellCoord cell = cellAt(t.position);
        if (cell == last_) continue;
        last_ = cell;
        f.moved = true;
        f.cell = cell;
    }
    return f;
}

engine::CellCoord TouchToolInput::viewCentre() const {
    const engine::Vec3 p = camera_.object().position();
    return engine::Grid::worldToCell({p.x, p.y, 0});
}

}  // namespace game

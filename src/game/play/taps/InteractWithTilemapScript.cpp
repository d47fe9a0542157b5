/*
 * Each frame follows one press: going down off the UI taps the cell at once and starts the hold
 * timer. Leaving that cell even once spoils the hold, and coming back does not mend it. At
 * ClickDuration the harvest runs and the press is over, while harvestPress reports the same state
 * without changing it.
 */
#include "game/play/taps/InteractWithTilemapScript.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/tiles/Grid.h"
#include "game/ui_input/UiPointer.h"

namespace game {

engine::CellCoord InteractWithTilemapScript::cellUnderPointer() const {
    const engine::Vec2 p = input().pointerPosition();
    engine::Vec3 world = m_camera->screenToWorld({p.x, p.y, 0});
    world.z += 10;
    return engine::Grid::worldToCell(world);
}

void InteractWithTilemapScript::CheckForInput() {
    if (!m_camera) return;
    const engine::Input& in = input();
    if (in.pointerDown() && !UiPointer::isOverUi(scene(), 0)) {
        totalDownTime = 0;
        clicking = true;
        coordinate = cellUnderPointer();
        initCoordinate = coordinate;
        sameCoordinate = true;
        ChangeTilemapFromTap(coordinate);
    }
    if (!clicking) return;
    if (in.pointerHeld()) {
        totalDownTime += time().delta();
        updatedCoordinate = cellUnderPointer();
        if (updatedCoordinate != initCoordinate) sameCoordinate = false;
        if (totalDownTime >= ClickDuration && sameCoordinate) {
            // Cleared before the harvest, so a finger that stays down harvests only once.
            clicking = false;
            sameCoordinate = false;
            OnLongClick(coordinate);
            return;
        }
    }
    if (clicking && in.pointerUp()) {
        clicking = false;
        sameCoordinate = false;
    }
}

std::optional<HarvestPress> InteractWithTilemapScript::harvestPress() const {
    if (!isActiveAndEnabled() || !clicking || !sameCoordinate || !canHarvest(initCoordinate)) return std::nullopt;
    // With a ClickDuration of 2, half a second held gives 0.25; a duration of 0 gives 1 instead of
    // a division by zero.
    const float share = ClickDuration > 0 ? std::min(totalDownTime / ClickDuration, 1.0f) : 1.0f;
    return HarvestPress{input().pointerPosition(), share};
}

}  // namespace game

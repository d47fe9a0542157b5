#include "game/play/taps/SharedModeInteractWithTilemapScript.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tiles/Grid.h"
#include "game/ui_input/UiPointer.h"

namespace game {

void SharedModeInteractWithTilemapScript::start() {
    p1PanEnabled = false;
    p2PanEnabled = false;
}

SharedModeInteractWithTilemapScript::Player SharedModeInteractWithTilemapScript::player(SharedPlayer which) {
    if (which == SharedPlayer::one)
        return {p1PanEnabled, p1BaseCamera, p1CurrentTileCoordinate, p1LastTileCoordinate, p1Press_};
    return {p2PanEnabled, p2BaseCamera, p2CurrentTileCoordinate, p2LastTileCoordinate, p2Press_};
}

bool SharedModeInteractWithTilemapScript::IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const {
    return SharedScreenInput::IsInputInBottomHalfOfScreen(inputPos, input().screenHeight());
}

void SharedModeInteractWithTilemapScript::update() {
    p1Press_.seen = p2Press_.seen = false;
    for (const SharedScreenInput::RoutedTouch& routed : scene().service<SharedScreenInput>().touches()) {
        // The first finger on a control keeps every finger from tapping, whoever's it is.
        if (UiPointer::isOverUi(scene(), 0)) continue;
        // Over the other player's view a finger taps nothing it could not see.
        if (!routed.inOwnHalf || !player(routed.owner).panEnabled) continue;
        handle(routed.owner, routed.touch);
    }
    // A held finger that taps no more this frame (lifted, over a control, over the other view,
    // or its player's taps switched off) harvests nothing.
    for (StillPress* press : {&p1Press_, &p2Press_})
        if (!press->seen) press->held = false;
}

void SharedModeInteractWithTilemapScript::onDisable() { p1Press_.held = p2Press_.held = false; }

std::optional<HarvestPress> SharedModeInteractWithTilemapScript::harvestPress(SharedPlayer which) const {
    const StillPress& press = which == SharedPlayer::one ? p1Press_ : p2Press_;
    if (!isActiveAndEnabled() || !press.held || !canHarvest(press.cell)) return std::nullopt;
    const float share = ClickDuration > 0 ? std::min(press.downTime / ClickDuration, 1.0f) : 1.0f;
    return HarvestPress{press.screenPoint, share};
}

void SharedModeInteractWithTilemapScript::holdStill(StillPress& press, const engine::Touch& touch,
                                                    engine::CellCoord cell) {
    if (touch.phase == engine::TouchPhase::Began) {
        press = {true, touch.fingerId, cell, touch.position, 0, true};
    } else if (!press.held || touch.fingerId != press.fingerId) {
        return;
    } else if (cell != press.cell || touch.phase == engine::TouchPhase::Ended ||
               touch.phase == engine::TouchPhase::Cancelled) {
        press.held = false;
        return;
    }
    press.seen = true;
    press.screenPoint = touch.position;
    // The frame of the press counts, as in the single player's play.
    press.downTime += time().delta();
    if (press.downTime >= ClickDuration) {
        press.held = false;
        OnLongClick(press.cell);
    }
}

void SharedModeInteractWithTilemapScript::handle(SharedPlayer which, const engine::Touch& touch) {
    Player p = player(which);
    if (!p.baseCamera) return;
    // At depth 0: the shared scene's cameras and grid put that on the tile plane.
    p.currentTileCoordinate =
        engine::Grid::worldToCell(p.baseCamera->screenToWorld({touch.position.x, touch.position.y, 0}));
    // A finger taps where it lands and again each time it moves onto another cell.
    const bool began = touch.phase == engine::TouchPhase::Began;
    const bool movedOn = touch.phase == engine::TouchPhase::Moved && p.currentTileCoordinate != p.lastTileCoordinate;
    if (began || movedOn) {
        p.lastTileCoordinate = p.currentTileCoordinate;
        ChangeTilemapFromTap(p.currentTileCoordinate);
    }
    holdStill(p.press, touch, p.currentTileCoordinate);
}

}  // namespace game

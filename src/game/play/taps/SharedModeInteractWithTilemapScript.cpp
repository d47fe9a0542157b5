#include "game/play/taps/SharedModeInteractWithTilemapScript.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/Grid.h"
#include "game/ui_input/UiPointer.h"

namespace game {

void SharedModeInteractWithTilemapScript::start() {
    p1PanEnabled = false;
    p2PanEnabled = false;
}

SharedModeInteractWithTilemapScript::Player SharedModeInteractWithTilemapScript::player(SharedPlayer which) {
    if (which == SharedPlayer::one) return {p1PanEnabled, p1BaseCamera, p1CurrentTileCoordinate, p1LastTileCoordinate};
    return {p2PanEnabled, p2BaseCamera, p2CurrentTileCoordinate, p2LastTileCoordinate};
}

bool SharedModeInteractWithTilemapScript::IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const {
    return SharedScreenInput::IsInputInBottomHalfOfScreen(inputPos, input().screenHeight());
}

void SharedModeInteractWithTilemapScript::update() {
    for (const SharedScreenInput::RoutedTouch& routed : scene().service<SharedScreenInput>().touches()) {
        // The first finger on a control keeps every finger from tapping, whoever's it is.
        if (UiPointer::isOverUi(scene(), 0)) continue;
        // Over the other player's view a finger taps nothing it could not see.
        if (!routed.inOwnHalf || !player(routed.owner).panEnabled) continue;
        handle(routed.owner, routed.touch);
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
}

}  // namespace game

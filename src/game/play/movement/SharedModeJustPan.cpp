/*
 * Takes the touches already routed to their owners and turns each one's movement into an offset
 * for that player's avatar. Player bundles references to one player's fields, so handle and walkBy
 * serve both players with the same code and their writes land in the component itself.
 */
#include "game/play/movement/SharedModeJustPan.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/ui_input/UiPointer.h"

namespace game {

// Both drags begin switched on, whatever the flags held before.
void SharedModeJustPan::start() {
    p1PanEnabled = true;
    p2PanEnabled = true;
}

SharedModeJustPan::Player SharedModeJustPan::player(SharedPlayer which) {
    if (which == SharedPlayer::one)
        return {p1PanEnabled,         p1BaseCamera,       p1RigidBody, p1InitTouchWorldPos,
                p1HasCrossedBoundary, p1IsOnBaseTilesMap, queued_[0]};
    return {p2PanEnabled,         p2BaseCamera,       p2RigidBody, p2InitTouchWorldPos,
            p2HasCrossedBoundary, p2IsOnBaseTilesMap, queued_[1]};
}

DragFlags SharedModeJustPan::terrainFlags(SharedPlayer which) {
    Player p = player(which);
    // These pointers outlive the local p: its members are references, so their addresses are those
    // of this component's own fields and stay valid as long as the component does.
    return {&p.isOnBaseTilesMap, &p.hasCrossedBoundary};
}

bool SharedModeJustPan::IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const {
    return SharedScreenInput::IsInputInBottomHalfOfScreen(inputPos, input().screenHeight());
}

void SharedModeJustPan::walkBy(SharedPlayer which, engine::Vec2 offset) {
    Player p = player(which);
    if (p.rigidBody) walkAvatar(*p.rigidBody, offset, p.isOnBaseTilesMap, p.queued);
}

void SharedModeJustPan::update() {
    // Each finger drags the avatar of the player whose half it landed in, also when it strays
    // over the line: the drag is relative to where it landed.
    for (const SharedScreenInput::RoutedTouch& routed : scene().service<SharedScreenInput>().touches())
        if (player(routed.owner).panEnabled) handle(routed.owner, routed.touch);
}

void SharedModeJustPan::handle(SharedPlayer which, const engine::Touch& touch) {
    Player p = player(which);
    // Comes before the UI and camera checks, so a finger lifted over a button still clears the
    // boundary stop.
    if (touch.phase == engine::TouchPhase::Ended) {
        p.hasCrossedBoundary = false;
        return;
    }
    if (UiPointer::isOverUi(scene(), -1) || !p.baseCamera) return;
    const engine::Vec3 world = p.baseCamera->screenToWorld({touch.position.x, touch.position.y, 0});
    if (touch.phase == engine::TouchPhase::Began) {
        p.initTouchWorldPos = world;
        p.hasCrossedBoundary = false;
    } else if (touch.phase == engine::TouchPhase::Moved && !p.hasCrossedBoundary && p.rigidBody) {
        walkBy(which, dragOffset(p.initTouchWorldPos, world));
    }
}

}  // namespace game

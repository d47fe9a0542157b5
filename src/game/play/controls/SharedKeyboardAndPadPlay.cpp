/*
 * Supplies the two-player answers to the frame that KeyAndPadPlayBase runs. Player number 0 picks
 * the p1 member of the drag, the taps and the mode controller, and any other number picks the p2
 * one. Both players' controls read from one shared seat table, linked in awake() and refreshed at
 * the start of each update().
 */
#include "game/play/controls/SharedKeyboardAndPadPlay.h"

#include "engine/input/Input.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/taps/SharedModeInteractWithTilemapScript.h"
#include "game/ui_input/SharedScreenInput.h"

namespace game {

namespace {
SharedPlayer playerAt(int which) { return which == 0 ? SharedPlayer::one : SharedPlayer::two; }
}  // namespace

void SharedKeyboardAndPadPlay::awake() {
    for (KeyAndPadPlayer& p : players_) p.controls.useSeats(&seats_);
}

void SharedKeyboardAndPadPlay::update() {
    // Before the base's frame, so pads pulled out or plugged in are seated before the controls are
    // read.
    seats_.update(input().pads());
    KeyAndPadPlayBase::update();
}

bool SharedKeyboardAndPadPlay::pauseMenuOpen() const { return modes && modes->isPauseMenuOpen; }

void SharedKeyboardAndPadPlay::toggleModesPause() {
    if (modes) modes->PauseMenuToggle();
}

bool SharedKeyboardAndPadPlay::fingerPlayed() const { return input().pointerDown() || !input().touches().empty(); }

void SharedKeyboardAndPadPlay::toggleDraw(int which) {
    // A handler that is set replaces the mode controller's toggle, so draw mode is not switched
    // twice.
    const std::function<void()>& handler = which == 0 ? p1DrawModeToggle : p2DrawModeToggle;
    if (handler)
        handler();
    else if (modes && which == 0)
        modes->P1ToggleDrawing();
    else if (modes)
        modes->P2ToggleDrawing();
}

bool SharedKeyboardAndPadPlay::canWalk(int which) const {
    // Two switches must both be on: the component's own, which the pause menu turns off, and the
    // player's flag.
    if (!drag || !drag->isEnabled()) return false;
    return which == 0 ? drag->p1PanEnabled : drag->p2PanEnabled;
}

bool& SharedKeyboardAndPadPlay::stoppedAtBoundary(int which) {
    // Needs drag to be set, which canWalk() checks.
    return which == 0 ? drag->p1HasCrossedBoundary : drag->p2HasCrossedBoundary;
}

void SharedKeyboardAndPadPlay::walkBy(int which, engine::Vec2 fingerOffset) {
    drag->walkBy(playerAt(which), fingerOffset);
}

bool SharedKeyboardAndPadPlay::canTap(int which) const {
    if (!taps || !taps->isEnabled()) return false;
    return which == 0 ? taps->p1PanEnabled : taps->p2PanEnabled;
}

void SharedKeyboardAndPadPlay::tap(int, engine::CellCoord cell) { taps->ChangeTilemapFromTap(cell); }

const engine::Body* SharedKeyboardAndPadPlay::avatar(int which) const {
    if (!drag) return nullptr;
    return which == 0 ? drag->p1RigidBody : drag->p2RigidBody;
}

}  // namespace game

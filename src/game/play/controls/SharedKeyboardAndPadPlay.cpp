#include "game/play/controls/SharedKeyboardAndPadPlay.h"

#include "engine/input/Input.h"
#include "engine/platform/Keyboard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/movement/JustZoom.h"
#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/taps/SharedModeInteractWithTilemapScript.h"
#include "game/ui_input/CoveringPanels.h"

namespace game {

namespace {
int index(SharedPlayer which) { return which == SharedPlayer::one ? 0 : 1; }
constexpr SharedPlayer both[] = {SharedPlayer::one, SharedPlayer::two};
}  // namespace

void SharedKeyboardAndPadPlay::awake() {
    for (Player& p : players_) p.controls.useSeats(&seats_);
}

void SharedKeyboardAndPadPlay::update() {
    seats_.update(input().pads());
    auto* events = scene().findService<engine::ui::EventSystem>();
    if (runtime().keyboard.isOpen() || coveredBy(covers)) {
        for (Player& p : players_) p.controls.reset();
        if (events) events->sendNavigationEvents = true;
        showMarkers(false);
        return;
    }
    ControlFrame frames[2];
    for (SharedPlayer which : both)
        frames[index(which)] = players_[index(which)].controls.read(input(), time().unscaledDelta());
    if (input().pointerDown() || !input().touches().empty())
        for (Player& p : players_) p.playingByKeys = false;
    // The pause menu closed since the last frame by one of its buttons: the A or Return that
    // pressed it is spent, it does not also tap for a player.
    if (pausedLastFrame_ && !(modes && modes->isPauseMenuOpen))
        for (ControlFrame& f : frames) f.tap = f.toggleDraw = false;

    // One pause menu for both: two pause presses in one frame open it once.
    if (frames[0].togglePause || frames[1].togglePause) {
        if (pauseMenuToggle)
            pauseMenuToggle();
        else if (modes)
            modes->PauseMenuToggle();
    }
    const bool paused = modes && modes->isPauseMenuOpen;
    pausedLastFrame_ = paused;
    // The arrows walk player 2; in the pause menu they are the menu's.
    if (events) events->sendNavigationEvents = paused;
    if (paused) {
        showMarkers(false);
        return;
    }
    for (SharedPlayer which : both) play(which, frames[index(which)]);
}

void SharedKeyboardAndPadPlay::play(SharedPlayer which, const ControlFrame& f) {
    Player& p = players_[index(which)];
    if (f.toggleDraw) toggleDrawing(which);
    JustZoom::zoomCameraBySteps(which == SharedPlayer::one ? p1Camera : p2Camera, f.zoomSteps, zoomStepFactor);
    if (canWalk(which)) {
        if (f.move.length() > 0 || f.tap) p.playingByKeys = true;
        // A direction pressed or the last one let go ends a stop at a terrain boundary, as a
        // finger's press and release do.
        bool& stopped = which == SharedPlayer::one ? drag->p1HasCrossedBoundary : drag->p2HasCrossedBoundary;
        if (f.moveStarted || f.moveEnded) stopped = false;
        if (f.move.length() > 0 && !stopped) drag->walkBy(which, {f.move.x * keyReach, f.move.y * keyReach});
        facing(which).turnToward(f.move);
    }
    if (f.tap && canTap(which)) taps->ChangeTilemapFromTap(facing(which).facedCell(avatar(which)));
    facing(which).showMarker(marker(which), avatar(which), p.playingByKeys && canTap(which));
}

void SharedKeyboardAndPadPlay::toggleDrawing(SharedPlayer which) {
    const std::function<void()>& handler = which == SharedPlayer::one ? p1DrawModeToggle : p2DrawModeToggle;
    if (handler)
        handler();
    else if (modes && which == SharedPlayer::one)
        modes->P1ToggleDrawing();
    else if (modes)
        modes->P2ToggleDrawing();
}

bool SharedKeyboardAndPadPlay::canWalk(SharedPlayer which) const {
    if (!drag || !drag->isEnabled()) return false;
    return which == SharedPlayer::one ? drag->p1PanEnabled : drag->p2PanEnabled;
}

bool SharedKeyboardAndPadPlay::canTap(SharedPlayer which) const {
    if (!taps || !taps->isEnabled()) return false;
    return which == SharedPlayer::one ? taps->p1PanEnabled : taps->p2PanEnabled;
}

const engine::Body* SharedKeyboardAndPadPlay::avatar(SharedPlayer which) const {
    if (!drag) return nullptr;
    return which == SharedPlayer::one ? drag->p1RigidBody : drag->p2RigidBody;
}

void SharedKeyboardAndPadPlay::showMarkers(bool shown) {
    for (SharedPlayer which : both) facing(which).showMarker(marker(which), avatar(which), shown);
}

}  // namespace game

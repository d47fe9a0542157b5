#include "game/play/controls/KeyAndPadPlayBase.h"

#include "engine/input/Input.h"
#include "engine/platform/Keyboard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/play/movement/JustZoom.h"
#include "game/ui_input/CoveringPanels.h"

namespace game {

namespace {
constexpr int maxPlayers = 2;
}  // namespace

void KeyAndPadPlayBase::update() {
    auto* events = scene().findService<engine::ui::EventSystem>();
    // Keys go to a text field while it has the keyboard, and nothing held carries over.
    if (runtime().keyboard.isOpen() || coveredBy(covers)) {
        for (int i = 0; i < playerCount(); ++i) player(i).controls.reset();
        if (events) events->sendNavigationEvents = true;
        standStill();
        return;
    }
    ControlFrame frames[maxPlayers];
    for (int i = 0; i < playerCount(); ++i) frames[i] = player(i).controls.read(input(), time().unscaledDelta());
    if (fingerPlayed())
        for (int i = 0; i < playerCount(); ++i) player(i).playingByKeys = false;
    // The pause menu closed since the last frame by one of its buttons: the A or Return that
    // pressed it is spent, it does not also tap the cell an avatar faces.
    if (pausedLastFrame_ && !pauseMenuOpen())
        for (ControlFrame& f : frames) f.tap = f.toggleDraw = false;

    bool pausePressed = false;
    for (int i = 0; i < playerCount(); ++i) pausePressed = pausePressed || frames[i].togglePause;
    if (pausePressed) {
        if (pauseMenuToggle)
            pauseMenuToggle();
        else
            toggleModesPause();
    }
    const bool paused = pauseMenuOpen();
    pausedLastFrame_ = paused;
    if (paused) {
        // In the pause menu the arrows are the menu's.
        if (events) events->sendNavigationEvents = true;
        standStill();
        return;
    }
    for (int i = 0; i < playerCount(); ++i) play(i, frames[i]);
    // Arrows that walk an avatar or move the drawing view must not also wander through the
    // buttons.
    if (events) events->sendNavigationEvents = arrowsNavigateUi();
}

void KeyAndPadPlayBase::play(int which, const ControlFrame& f) {
    KeyAndPadPlayer& p = player(which);
    if (f.toggleDraw) toggleDraw(which);
    JustZoom::zoomCameraBySteps(zoomedCamera(which), f.zoomSteps, zoomStepFactor);
    if (canWalk(which)) {
        if (f.move.length() > 0 || f.tap) p.playingByKeys = true;
        // Pressing a direction or letting go of the last one is the keys' press and release:
        // either ends a stop at a terrain boundary.
        bool& stopped = stoppedAtBoundary(which);
        if (f.moveStarted || f.moveEnded) stopped = false;
        if (f.move.length() > 0 && !stopped) walkBy(which, {f.move.x * keyReach, f.move.y * keyReach});
        p.facing.turnToward(f.move);
    } else {
        moveWithoutWalking(which, f.move);
    }
    if (f.tap && canTap(which)) tap(which, p.facing.facedCell(avatar(which)));
    p.facing.showMarker(markerOf(which), avatar(which), p.playingByKeys && canTap(which));
}

void KeyAndPadPlayBase::standStill() {
    for (int i = 0; i < playerCount(); ++i) player(i).facing.showMarker(markerOf(i), avatar(i), false);
}

bool KeyAndPadPlayBase::fingerPlayed() const { return input().pointerDown(); }

}  // namespace game

#include "game/play/controls/KeyboardAndPadPlay.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/platform/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tiles/Grid.h"
#include "engine/ui/EventSystem.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/movement/JustZoom.h"
#include "game/play/movement/PointerDrag.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "game/ui_input/CoveringPanels.h"

namespace game {

void KeyboardAndPadPlay::update() {
    auto* events = scene().findService<engine::ui::EventSystem>();
    // Keys go to a text field while it has the keyboard, and nothing held carries over.
    if (runtime().keyboard.isOpen() || coveredBy(covers)) {
        controls_.reset();
        if (events) events->sendNavigationEvents = true;
        showFacingMarker(false);
        return;
    }
    ControlFrame f = controls_.read(input(), time().unscaledDelta());
    if (input().pointerDown()) playingByKeys_ = false;
    // The pause menu closed since the last frame by one of its buttons: the A or Return that
    // pressed it is spent, it does not also tap the cell the avatar faces.
    if (pausedLastFrame_ && !paused()) f.tap = f.toggleDraw = false;

    if (f.togglePause) {
        if (pauseMenuToggle)
            pauseMenuToggle();
        else if (modes)
            modes->PauseMenuToggle();
    }
    pausedLastFrame_ = paused();
    if (paused()) {
        // In the pause menu the arrows are the menu's.
        if (events) events->sendNavigationEvents = true;
        showFacingMarker(false);
        return;
    }
    if (f.toggleDraw) {
        if (drawModeToggle)
            drawModeToggle();
        else if (modes)
            modes->DrawModeToggle();
    }
    JustZoom::zoomCameraBySteps(activeCamera(), f.zoomSteps, zoomStepFactor);

    const bool walking = drag && drag->isEnabled();
    const bool drawing = drawCamera && drawCamera->object().activeInHierarchy();
    // Arrows that walk the avatar or move the drawing view must not also wander through the
    // buttons.
    if (events) events->sendNavigationEvents = !walking && !drawing;
    if (walking) {
        if (f.move.length() > 0 || f.tap) playingByKeys_ = true;
        // Pressing a direction or letting go of the last one is the keys' press and release:
        // either ends a stop at a terrain boundary.
        if (f.moveStarted || f.moveEnded) drag->hasCrossedBoundary = false;
        if (f.move.length() > 0 && !drag->hasCrossedBoundary) drag->walkBy({f.move.x * keyReach, f.move.y * keyReach});
        facing.turnToward(f.move);
    } else if (drawing) {
        panDrawView(f.move);
    }
    if (f.tap && taps && taps->isEnabled()) taps->ChangeTilemapFromTap(facing.facedCell(avatar()));
    showFacingMarker(playingByKeys_ && taps && taps->isEnabled());
}

void KeyboardAndPadPlay::panDrawView(engine::Vec2 move) {
    if (move.length() <= 0) return;
    // Real time, so the view moves as fast however the world runs; its own size per second,
    // so a wide view crosses the map as quickly as a close one crosses a room.
    const float step = drawCamera->orthographicSize * drawViewSpeed * time().unscaledDelta();
    engine::SceneObject& view = drawCamera->object();
    const engine::Vec3 at = view.position();
    view.setPosition({at.x + move.x * step, at.y + move.y * step, at.z});
}

bool KeyboardAndPadPlay::paused() const { return modes && modes->isPauseMenuOpen; }

const engine::Body* KeyboardAndPadPlay::avatar() const { return drag ? drag->playerRigidBody : nullptr; }

engine::Camera* KeyboardAndPadPlay::activeCamera() const {
    if (drawCamera && drawCamera->object().activeInHierarchy()) return drawCamera;
    return mainCamera;
}

void KeyboardAndPadPlay::showFacingMarker(bool shown) { facing.showMarker(facingMarker, avatar(), shown); }

}  // namespace game

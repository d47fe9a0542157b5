/*
 * Connects the shared key and pad frame to the single player's drag, taps, cameras and mode
 * controller. Whether the drag component is enabled decides between walking and moving the drawing
 * view, and the draw camera's active state decides which view moves or zooms.
 */
#include "game/play/controls/KeyboardAndPadPlay.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/movement/PointerDrag.h"
#include "game/play/taps/InteractWithTilemapScript.h"

namespace game {

bool KeyboardAndPadPlay::pauseMenuOpen() const { return modes && modes->isPauseMenuOpen; }

void KeyboardAndPadPlay::toggleModesPause() {
    if (modes) modes->PauseMenuToggle();
}

void KeyboardAndPadPlay::toggleDraw(int) {
    if (drawModeToggle)
        drawModeToggle();
    else if (modes)
        modes->DrawModeToggle();
}

bool KeyboardAndPadPlay::walking() const { return drag && drag->isEnabled(); }

bool KeyboardAndPadPlay::drawing() const { return drawCamera && drawCamera->object().activeInHierarchy(); }

// Needs a drag: the base asks for this, and calls walkBy, only after canWalk has returned true,
// which rules out null.
bool& KeyboardAndPadPlay::stoppedAtBoundary(int) { return drag->hasCrossedBoundary; }

void KeyboardAndPadPlay::walkBy(int, engine::Vec2 fingerOffset) { drag->walkBy(fingerOffset); }

// A view of size 5 at drawViewSpeed 1 moves 0.1 units in a 0.02 second frame for a move of length
// 1.
void KeyboardAndPadPlay::moveWithoutWalking(int, engine::Vec2 move) {
    if (!drawing() || move.length() <= 0) return;
    // Real time, so the view moves as fast however the world runs; its own size per second,
    // so a wide view crosses the map as quickly as a close one crosses a room.
    const float step = drawCamera->orthographicSize * drawViewSpeed * time().unscaledDelta();
    engine::SceneObject& view = drawCamera->object();
    const engine::Vec3 at = view.position();
    view.setPosition({at.x + move.x * step, at.y + move.y * step, at.z});
}

bool KeyboardAndPadPlay::canTap(int) const { return taps && taps->isEnabled(); }

// The base calls this only when canTap holds, so taps is set here.
void KeyboardAndPadPlay::tap(int, engine::CellCoord cell) { taps->ChangeTilemapFromTap(cell); }

const engine::Body* KeyboardAndPadPlay::avatar(int) const { return drag ? drag->playerRigidBody : nullptr; }

engine::Camera* KeyboardAndPadPlay::activeCamera() const {
    if (drawing()) return drawCamera;
    return mainCamera;
}

}  // namespace game

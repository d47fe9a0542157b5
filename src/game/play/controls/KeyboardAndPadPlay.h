// Keyboard and gamepad play in the single-player level, beside the finger and the mouse. A held
// direction walks the avatar as a finger held keyReach world units away would (so ground, water,
// cliffs and waterfalls treat it exactly as they treat a drag, boundary stops included: let go
// or press again to walk on), and in draw mode it moves the drawing view instead; the tap
// control taps the cell the avatar faces, and the draw-mode, pause and zoom controls do what
// their buttons and the pinch do. See PlayerControls for which key and pad control is which,
// and KeyAndPadPlayBase for the frame both level scenes share.
//
// The controls follow the mode controller: walking only while the drag is on, tapping only while
// the taps are on, nothing but the pause control while the pause menu is open, and nothing at
// all while a text field has the keyboard or a save covers the screen. While the avatar walks by
// keys, or the drawing view moves, the arrow keys do not also move the UI selection.
#pragma once

#include <functional>

#include "game/play/controls/KeyAndPadPlayBase.h"

namespace game {

class PointerDrag;
class InteractWithTilemapScript;
class ToggleModesScript;

class KeyboardAndPadPlay : public KeyAndPadPlayBase {
public:
    PointerDrag* drag = nullptr;
    InteractWithTilemapScript* taps = nullptr;
    ToggleModesScript* modes = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* drawCamera = nullptr;  // zoomed instead of the main camera while it is shown
    // The HUD draw-mode button's handler, so its label follows; the mode controller's own when
    // unset.
    std::function<void()> drawModeToggle;
    // Shown on the cell the avatar faces while the player plays with keys or a pad. May be unset.
    engine::SceneObject* facingMarker = nullptr;

    // In draw mode a held direction moves the drawing view by this many times its half height
    // per second.
    float drawViewSpeed = 1.0f;

    // The way the avatar looks, and so the cell the tap control taps.
    AvatarFacing& facing() { return player_.facing; }
    // The camera the zoom controls zoom: the draw camera while it is shown, else the main one.
    engine::Camera* activeCamera() const;

protected:
    int playerCount() const override { return 1; }
    KeyAndPadPlayer& player(int) override { return player_; }
    bool pauseMenuOpen() const override;
    void toggleModesPause() override;
    bool arrowsNavigateUi() const override { return !walking() && !drawing(); }
    void toggleDraw(int) override;
    engine::Camera* zoomedCamera(int) const override { return activeCamera(); }
    bool canWalk(int) const override { return walking(); }
    bool& stoppedAtBoundary(int) override;
    void walkBy(int, engine::Vec2 fingerOffset) override;
    void moveWithoutWalking(int, engine::Vec2 move) override;
    bool canTap(int) const override;
    void tap(int, engine::CellCoord cell) override;
    const engine::Body* avatar(int) const override;
    engine::SceneObject* markerOf(int) const override { return facingMarker; }

private:
    bool walking() const;
    bool drawing() const;

    KeyAndPadPlayer player_{ControlScheme::soloPlayer()};
};

}  // namespace game

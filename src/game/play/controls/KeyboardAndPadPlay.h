// Keyboard and gamepad play in the single-player level, beside the finger and the mouse. A held
// direction walks the avatar as a finger held keyReach world units away would (so ground, water,
// cliffs and waterfalls treat it exactly as they treat a drag, boundary stops included: let go
// or press again to walk on), and in draw mode it moves the drawing view instead; the tap
// control taps the cell the avatar faces, and the draw-mode, pause and zoom controls do what
// their buttons and the pinch do. See PlayerControls for which key and pad control is which.
//
// The controls follow the mode controller: walking only while the drag is on, tapping only while
// the taps are on, nothing but the pause control while the pause menu is open, and nothing at
// all while a text field has the keyboard or a save covers the screen. While the avatar walks by
// keys the arrow keys do not also move the UI selection.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"
#include "game/play/controls/AvatarFacing.h"
#include "game/play/controls/PlayerControls.h"

namespace engine {
class Body;
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class PointerDrag;
class InteractWithTilemapScript;
class ToggleModesScript;

class KeyboardAndPadPlay : public engine::Component {
public:
    PointerDrag* drag = nullptr;
    InteractWithTilemapScript* taps = nullptr;
    ToggleModesScript* modes = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* drawCamera = nullptr;  // zoomed instead of the main camera while it is shown
    // The HUD buttons' handlers, so their labels follow; the mode controller's own when unset.
    std::function<void()> drawModeToggle;
    std::function<void()> pauseMenuToggle;
    // Shown on the cell the avatar faces while the player plays with keys or a pad. May be unset.
    engine::SceneObject* facingMarker = nullptr;
    // The saving panels: while one covers the screen no key or pad does anything, as no finger
    // can reach the buttons under it, so a save hands back the speed it found.
    std::vector<engine::SceneObject*> covers;

    // How far from its start point the finger stands that a held direction plays: the walking
    // speed on ground in cells per second (times the drag's panSpeedUp), and the push elsewhere.
    float keyReach = 6.0f;
    // Each zoom step makes the view this much smaller (in) or larger (out).
    float zoomStepFactor = 1.15f;
    // In draw mode a held direction moves the drawing view by this many times its half height
    // per second.
    float drawViewSpeed = 1.0f;
    // The way the avatar looks, and so the cell the tap control taps.
    AvatarFacing facing;

    void update() override;

    // The camera the zoom controls zoom: the draw camera while it is shown, else the main one.
    engine::Camera* activeCamera() const;

private:
    void panDrawView(engine::Vec2 move);
    void showFacingMarker(bool shown);
    bool paused() const;
    const engine::Body* avatar() const;

    PlayerControls controls_{ControlScheme::soloPlayer()};
    // Whether the player last played with keys or a pad rather than a finger or the mouse.
    bool playingByKeys_ = false;
    bool pausedLastFrame_ = false;
};

}  // namespace game

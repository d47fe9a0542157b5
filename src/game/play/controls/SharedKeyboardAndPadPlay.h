// Keyboard and gamepad play on the shared screen: two players at one keyboard, or with a pad
// each. W/A/S/D and the first pad plugged in drive player 1, the arrow keys and the second pad
// player 2 (see PlayerControls for every key, PadSeats for pads that come and go). Each player
// walks their own avatar through the shared drag (so terrain treats it as a finger's drag),
// taps the cell their avatar faces, toggles their own draw mode through their HUD button's
// handler and zooms their own view; either player's pause control opens and closes the shared
// pause menu.
//
// The controls follow the mode controller's per-player flags: a player walks only while their
// drag is on and taps only while their taps are on; while the pause menu is open only the pause
// controls work, and while a text field has the keyboard or a save covers the screen nothing does.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/play/controls/AvatarFacing.h"
#include "game/play/controls/PadSeats.h"
#include "game/play/controls/PlayerControls.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class SharedModeInteractWithTilemapScript;
class SharedModeJustPan;
class SharedModeToggleDrawingScript;

class SharedKeyboardAndPadPlay : public engine::Component {
public:
    SharedModeJustPan* drag = nullptr;
    SharedModeInteractWithTilemapScript* taps = nullptr;
    SharedModeToggleDrawingScript* modes = nullptr;
    engine::Camera* p1Camera = nullptr;
    engine::Camera* p2Camera = nullptr;
    // The players' draw-mode buttons' handlers, so their labels follow; the mode controller's
    // own when unset. The same for the pause button.
    std::function<void()> p1DrawModeToggle;
    std::function<void()> p2DrawModeToggle;
    std::function<void()> pauseMenuToggle;
    // Shown on the cell each avatar faces while its player plays by keys or a pad. May be unset.
    engine::SceneObject* p1FacingMarker = nullptr;
    engine::SceneObject* p2FacingMarker = nullptr;
    // As in the single-player level: while one of these saving panels is shown, no key or pad
    // does anything.
    std::vector<engine::SceneObject*> covers;

    // As in the single-player level (KeyboardAndPadPlay).
    float keyReach = 6.0f;
    float zoomStepFactor = 1.15f;
    AvatarFacing p1Facing;
    AvatarFacing p2Facing;

    void awake() override;
    void update() override;

private:
    struct Player {
        PlayerControls controls;
        bool playingByKeys = false;
    };
    bool pausedLastFrame_ = false;
    void play(SharedPlayer which, const ControlFrame& f);
    void toggleDrawing(SharedPlayer which);
    void showMarkers(bool shown);
    bool canWalk(SharedPlayer which) const;
    bool canTap(SharedPlayer which) const;
    const engine::Body* avatar(SharedPlayer which) const;
    AvatarFacing& facing(SharedPlayer which) { return which == SharedPlayer::one ? p1Facing : p2Facing; }
    engine::SceneObject* marker(SharedPlayer which) const {
        return which == SharedPlayer::one ? p1FacingMarker : p2FacingMarker;
    }

    PadSeats seats_{2};
    std::array<Player, 2> players_{Player{PlayerControls(ControlScheme::sharedPlayerOne())},
                                   Player{PlayerControls(ControlScheme::sharedPlayerTwo())}};
};

}  // namespace game

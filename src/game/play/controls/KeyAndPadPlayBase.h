// What keys and gamepads do in a level, decided once for both level scenes: the single-player
// level (KeyboardAndPadPlay, one player) and the shared screen (SharedKeyboardAndPadPlay, two).
// A scene's component says what each of its players reaches (the drag, the taps, the view, the
// draw-mode control); this base runs the frame:
//
//  - while a text field has the keyboard or a save covers the screen, nothing does anything:
//    what was held is forgotten, the arrows are the UI selection's, the facing marks hide;
//  - the A or Return that closed the pause menu by one of its buttons is spent: it neither taps
//    nor toggles draw mode;
//  - a pause control opens or closes the one pause menu (two presses in a frame toggle it once);
//    while it is open the arrows are the menu's and nothing else plays;
//  - then each player in turn: the draw control toggles their draw mode, the zoom controls zoom
//    their view; while their drag is on a held direction walks them as a finger held keyReach
//    away would, and turns them toward it; at a terrain boundary the walk stops until a
//    direction is pressed again or the last one let go (a finger's press and release); the tap
//    control taps the cell they face while their taps are on; their facing mark shows while
//    they last played by keys or a pad and can tap.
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

// One player's keys and pad: the controls read, the way the avatar looks, and whether the
// player last played by keys or a pad rather than a finger or the mouse.
struct KeyAndPadPlayer {
    explicit KeyAndPadPlayer(ControlScheme scheme) : controls(std::move(scheme)) {}
    PlayerControls controls;
    AvatarFacing facing;
    bool playingByKeys = false;
};

class KeyAndPadPlayBase : public engine::Component {
public:
    // The pause button's handler, so its label follows; the mode controller's own when unset.
    std::function<void()> pauseMenuToggle;
    // The saving panels: while one covers the screen no key or pad does anything, as no finger
    // can reach the buttons under it, so a save hands back the speed it found.
    std::vector<engine::SceneObject*> covers;

    // How far from its start point the finger stands that a held direction plays: the walking
    // speed on ground in cells per second (times the drag's panSpeedUp), and the push elsewhere.
    float keyReach = 6.0f;
    // Each zoom step makes the view this much smaller (in) or larger (out).
    float zoomStepFactor = 1.15f;

    void update() override;

protected:
    // The scene's players (one or two), in the order they play a frame.
    virtual int playerCount() const = 0;
    virtual KeyAndPadPlayer& player(int which) = 0;

    virtual bool pauseMenuOpen() const = 0;
    // The mode controller's pause toggle (pauseMenuToggle goes first when set).
    virtual void toggleModesPause() = 0;
    // Whether a finger or the mouse played this frame, so the facing marks give way to it.
    virtual bool fingerPlayed() const;
    // Whether the arrows may move the UI selection while the level plays.
    virtual bool arrowsNavigateUi() const = 0;

    // What player `which` reaches this frame.
    virtual void toggleDraw(int which) = 0;
    virtual engine::Camera* zoomedCamera(int which) const = 0;
    virtual bool canWalk(int which) const = 0;
    // The player's stop at a terrain boundary, kept by their drag.
    virtual bool& stoppedAtBoundary(int which) = 0;
    virtual void walkBy(int which, engine::Vec2 fingerOffset) = 0;
    // A held direction while the player cannot walk.
    virtual void moveWithoutWalking(int /*which*/, engine::Vec2 /*move*/) {}
    virtual bool canTap(int which) const = 0;
    virtual void tap(int which, engine::CellCoord cell) = 0;
    virtual const engine::Body* avatar(int which) const = 0;
    virtual engine::SceneObject* markerOf(int which) const = 0;

private:
    void play(int which, const ControlFrame& f);
    void standStill();

    bool pausedLastFrame_ = false;
};

}  // namespace game

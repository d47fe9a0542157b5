// Keyboard and gamepad play on the shared screen: two players at one keyboard, or with a pad
// each. W/A/S/D and the first pad plugged in drive player 1, the arrow keys and the second pad
// player 2 (see PlayerControls for every key, PadSeats for pads that come and go). Each player
// walks their own avatar through the shared drag (so terrain treats it as a finger's drag),
// taps the cell their avatar faces, toggles their own draw mode through their HUD button's
// handler and zooms their own view; either player's pause control opens and closes the shared
// pause menu. KeyAndPadPlayBase runs the frame both level scenes share.
//
// The controls follow the mode controller's per-player flags: a player walks only while their
// drag is on and taps only while their taps are on; while the pause menu is open only the pause
// controls work, and while a text field has the keyboard or a save covers the screen nothing does.
// The arrows walk player 2, so they move the UI selection only in the pause menu.
#pragma once

#include <array>
#include <functional>

#include "game/play/controls/KeyAndPadPlayBase.h"
#include "game/play/controls/PadSeats.h"

namespace game {

class SharedModeInteractWithTilemapScript;
class SharedModeJustPan;
class SharedModeToggleDrawingScript;

class SharedKeyboardAndPadPlay : public KeyAndPadPlayBase {
public:
    SharedModeJustPan* drag = nullptr;
    SharedModeInteractWithTilemapScript* taps = nullptr;
    SharedModeToggleDrawingScript* modes = nullptr;
    engine::Camera* p1Camera = nullptr;
    engine::Camera* p2Camera = nullptr;
    // The players' draw-mode buttons' handlers, so their labels follow; the mode controller's
    // own when unset.
    std::function<void()> p1DrawModeToggle;
    std::function<void()> p2DrawModeToggle;
    // Shown on the cell each avatar faces while its player plays by keys or a pad. May be unset.
    engine::SceneObject* p1FacingMarker = nullptr;
    engine::SceneObject* p2FacingMarker = nullptr;

    void awake() override;
    void update() override;

protected:
    int playerCount() const override { return 2; }
    KeyAndPadPlayer& player(int which) override { return players_[which]; }
    bool pauseMenuOpen() const override;
    void toggleModesPause() override;
    // A finger held in either half also ends both players' play by keys.
    bool fingerPlayed() const override;
    bool arrowsNavigateUi() const override { return false; }
    void toggleDraw(int which) override;
    engine::Camera* zoomedCamera(int which) const override { return which == 0 ? p1Camera : p2Camera; }
    bool canWalk(int which) const override;
    bool& stoppedAtBoundary(int which) override;
    void walkBy(int which, engine::Vec2 fingerOffset) override;
    bool canTap(int which) const override;
    void tap(int which, engine::CellCoord cell) override;
    const engine::Body* avatar(int which) const override;
    engine::SceneObject* markerOf(int which) const override { return which == 0 ? p1FacingMarker : p2FacingMarker; }

private:
    PadSeats seats_{2};
    std::array<KeyAndPadPlayer, 2> players_{KeyAndPadPlayer(ControlScheme::sharedPlayerOne()),
                                            KeyAndPadPlayer(ControlScheme::sharedPlayerTwo())};
};

}  // namespace game

// What one player asks for this frame from the keyboard and the gamepads: which way to walk,
// and the presses of the tap, draw-mode, pause and zoom controls. A player is driven by a set
// of movement keys, a set of action keys and by some of the pads plugged in; which ones is the
// player's scheme.
//
//   alone:             W/A/S/D or the arrows walk, Space taps, Tab draws, P pauses, + and - zoom
//   shared, player 1:  W/A/S/D walk, Space taps, Tab draws, P pauses, E and Q zoom
//   shared, player 2:  the arrows walk, Return taps, Backspace draws, + and - zoom
//   gamepad:           left stick or d-pad walks, A taps, X draws, Start pauses, the right
//                      shoulder zooms in and the left one out
//
// Held zoom controls zoom on: a step at the press, the next half a second later, then one every
// tenth of a second, in real time so it works the same at any frame rate (and while paused).
#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace game {

class PadSeats;

struct MoveKeys {
    engine::Key up, left, down, right;
};

// A player's keys for the other controls; Key::Count where the player has none.
struct ActionKeys {
    engine::Key tap, draw, pause, zoomIn, zoomOut;
};

struct ControlScheme {
    std::vector<MoveKeys> moveKeys;
    ActionKeys actions;
    // Which pads drive this player: every pad plugged in (allPads), or the one at seat n (see
    // PlayerControls::useSeats; without seats, the n-th plugged in).
    static constexpr int allPads = -1;
    int pad = allPads;

    static constexpr MoveKeys wasd{engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D};
    static constexpr MoveKeys arrows{engine::Key::Up, engine::Key::Left, engine::Key::Down, engine::Key::Right};
    static constexpr engine::Key none = engine::Key::Count;

    // The single-player level: both key sets and every pad.
    static ControlScheme soloPlayer() {
        return {{wasd, arrows},
                {engine::Key::Space, engine::Key::Tab, engine::Key::P, engine::Key::Plus, engine::Key::Minus},
                allPads};
    }
    // The shared screen: the left hand's keys and the first pad for player 1, the right hand's
    // and the second pad for player 2. The pause menu is shared; its key is player 1's.
    static ControlScheme sharedPlayerOne() {
        return {{wasd}, {engine::Key::Space, engine::Key::Tab, engine::Key::P, engine::Key::E, engine::Key::Q}, 0};
    }
    static ControlScheme sharedPlayerTwo() {
        return {
            {arrows}, {engine::Key::Return, engine::Key::Backspace, none, engine::Key::Plus, engine::Key::Minus}, 1};
    }
};

struct ControlFrame {
    // The way to walk: length 1 for keys, the stick's tilt past its dead zone for a stick, at
    // most 1 however many controls are held; y up.
    engine::Vec2 move{};
    bool moveStarted = false;  // a direction was pressed this frame
    bool moveEnded = false;    // the last direction held was let go this frame
    bool tap = false;
    bool toggleDraw = false;
    bool togglePause = false;
    int zoomSteps = 0;  // > 0 zoom in, < 0 zoom out, by that many steps
};

class PlayerControls {
public:
    explicit PlayerControls(ControlScheme scheme) : scheme_(std::move(scheme)) {}

    ControlFrame read(const engine::Input& input, float realDelta);
    // Reads the pad at the scheme's seat of `seats` (which must outlive this).
    void useSeats(const PadSeats* seats) { seats_ = seats; }
    // Forgets what was held, so nothing carries over a pause of the reading.
    void reset();

    // A stick rests within this tilt of its centre; past it the tilt is measured from its edge.
    static constexpr float stickDeadZone = 0.25f;
    static constexpr float zoomRepeatDelay = 0.5f;
    static constexpr float zoomRepeatEvery = 0.1f;

    // A stick's position past its dead zone, as a walk: 0 inside it, up to length 1 at the rim.
    static engine::Vec2 stickWalk(engine::Vec2 stick);

private:
    std::vector<const engine::Gamepad*> pads(const engine::Input& input) const;
    int zoomSteps(int held, bool pressed, float realDelta);

    ControlScheme scheme_;
    const PadSeats* seats_ = nullptr;
    bool moving_ = false;
    int zoomHeld_ = 0;  // the zoom direction held, 0 none
    float zoomHeldFor_ = 0;
    float nextZoomRepeat_ = 0;  // how long it has to be held for the next repeated step
};

}  // namespace game

// Replay files: one input event a line, at a frame number counted from 0 at the first frame;
// '#' starts a comment. Coordinates are screen pixels with (0, 0) at the bottom-left, finite and
// at most maxCoordinate from it; frames run from 0 to maxFrame.
//   F mouse down|move|up X Y [left|right|middle]    the left button unless named
//   F wheel DY              the mouse wheel turned DY notches (positive: away from the player)
//   F touch ID began|moved|stationary|ended|cancelled X Y
//   F click NAME            press at the centre of the UI object NAME, release next frame
//   F drag NAME X Y         press on NAME, move to (X, Y) over 6 frames, release there
//   F type TEXT             the rest of the line, as typed text
//   F key NAME [down|up]    Return, Escape, Tab, Space, Plus, Minus, Left, Right, Up, Down,
//                           Backspace, Delete, Home, End, Control or a letter A..Z: pressed and released
//                           in the next frame, or only pressed (down) or released (up)
//   F focus lost|gained     the window loses or regains the keyboard focus
//   F pad ID added|removed  a gamepad is plugged in or pulled out (a button or an axis of a pad
//                           not plugged in plugs it in first)
//   F pad ID button NAME down|up     A, B, X, Y, Back, Guide, Start, LeftStick, RightStick,
//                                    LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft,
//                                    DpadRight
//   F pad ID axis NAME VALUE         LeftX, LeftY, RightX, RightY (-1 to 1, y up),
//                                    LeftTrigger, RightTrigger (0 to 1)
//   F choose NAME INDEX     open the dropdown NAME and pick option INDEX
//   F screenshot FILE
//   F quit
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class Engine;
class HeadlessBackend;
class Scene;

struct ReplayAction {
    enum class Kind {
        Mouse,
        Touch,
        Click,
        Drag,
        Type,
        Key,
        KeyDown,
        KeyUp,
        Focus,
        Pad,
        Choose,
        Screenshot,
        Quit,
        // expanded steps of click, drag and choose
        PressAt,
        MoveTo,
        ReleaseAt,
        ClickOption
    };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::Quit;
    RawEvent::Kind event = RawEvent::Kind::MouseMove;  // Mouse, Touch, Focus and Pad
    int id = 0;                                        // touch id, option index
    Vec2 position{};
    std::string text;  // object name, typed text, file
    Key key = Key::Return;
    PadButton padButton = PadButton::Count;  // Pad
    PadAxis padAxis = PadAxis::Count;
    float value = 0;
};

class Replay {
public:
    // Frames a replay may name: about nineteen days at 60 frames a second, far from the end
    // of an int even with the frames a click or drag adds.
    static constexpr int maxFrame = 100'000'000;
    // The longest replay file read (load refuses a longer one before reading it).
    static constexpr std::size_t maxFileBytes = std::size_t{64} << 20;
    // Screen pixels a position may lie from the origin: the largest screen, off its edge.
    static constexpr float maxCoordinate = 32768;

    // Parses a replay file. On a fault returns nullopt and sets `error` to one line naming the
    // file and line.
    static std::optional<Replay> load(const std::string& path, std::string& error);
    static std::optional<Replay> parse(const std::string& text, const std::string& fileName, std::string& error);

    // Feeds the actions of `frame` into the backend (and the engine, for screenshots and quit).
    // A UI object that cannot be found stops the replay: `error` names it.
    bool run(int frame, Engine& engine, HeadlessBackend& backend, std::string& error);
    bool wantsQuit() const { return quit_; }
    int lastFrame() const;
    // The files the replay's screenshot lines write, in frame order.
    std::vector<std::string> screenshotFiles() const;

private:
    void schedule(ReplayAction a) { byFrame_[a.frame].push_back(std::move(a)); }
    std::string fileName_;
    std::map<int, std::vector<ReplayAction>> byFrame_;
    bool quit_ = false;
};

}  // namespace engine

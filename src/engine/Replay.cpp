/*
 * Turns replay script text into actions keyed by frame, then plays them into the headless backend
 * as raw input events. Parsing gives each line's words to its verb's reader and files the action
 * in a frame map, so lines need not be in frame order. Running a frame takes its actions out of
 * that map, and clicks, drags, key presses and dropdown choices put their later steps back in. The
 * caller must therefore run each frame in increasing order, since a skipped frame leaves its steps
 * waiting. Object names are resolved while running, not while parsing.
 */
#include "engine/Replay.h"

#include <sstream>

#include "engine/Engine.h"
#include "engine/ReplayVerbs.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/EchoedInput.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScreenRectSource.h"

namespace engine {

namespace {

// Names need not be unique: the first active match in scene order wins, and the first inactive one
// is returned only when no active one exists. Destroyed objects are passed over, and a null scene
// finds nothing.
SceneObject* findUiObject(Scene* scene, const std::string& name) {
    if (!scene) return nullptr;
    SceneObject* fallback = nullptr;
    for (SceneObject* o : scene->objectsInOrder()) {
        if (o->name() != name || o->isDestroyed()) continue;
        if (o->activeInHierarchy()) return o;
        if (!fallback) fallback = o;
    }
    return fallback;
}

// The cast tests each component for the interface T and the first that has it wins; `o` must not
// be null, which the callers check.
template <class T>
T* findInterface(SceneObject* o) {
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Id 0 is the left button, the same number readMouse leaves in an action when no other button is
// named.
RawEvent mouseEvent(RawEvent::Kind kind, Vec2 p) {
    RawEvent e{kind};
    e.position = p;
    e.id = 0;
    return e;
}

}  // namespace

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    // However many comments a script holds, a file past the limit is no replay a player wrote.
    ReadResult r = Files::readWhole(path, maxFileBytes);
    // Tested before `ok` so that a missing file gets a message with its path; other read failures
    // pass on their own text.
    if (r.missing) {
        error = "replay file not found: " + echoed(path);
        return std::nullopt;
    }
    if (!r.ok) {
        error = r.error;
        return std::nullopt;
    }
    return parse(r.text, path, error);
}

std::optional<Replay> Replay::parse(const std::string& text, const std::string& fileName, std::string& error) {
    Replay replay;
    replay.fileName_ = fileName;
    std::istringstream in(text);
    std::string raw;
    // Counts blank and comment lines too, so the number in a fault matches the line in the script.
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "replay " + echoed(fileName) + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A script with CRLF line ends leaves a '\r' here, which `type` and `screenshot` would
        // otherwise take as part of their text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Typed text may hold '#', so only a comment that starts the line or follows blanks counts.
        std::istringstream words(raw);
        std::string frameWord, verb;
        if (!(words >> frameWord) || frameWord[0] == '#') continue;
        ReplayAction a;
        a.line = lineNo;
        // A number too large for an int fails here as no number at all, while 100000001 parses and
        // is turned down by the limit below.
        if (!parseReplayInt(frameWord, a.frame) || a.frame < 0)
            return fail("expected a frame number, found '" + echoed(frameWord) + "'");
        if (a.frame > maxFrame)
            return fail("frame " + echoed(frameWord) + " is beyond the last frame a replay may use (" +
                        std::to_string(maxFrame) + ")");
        if (!(words >> verb)) return fail("missing event after the frame number");
        const ReplayVerbReader read = replayVerb(verb);
        if (!read) return fail("unknown event '" + echoed(verb) + "'");
        ReplayWords rest(words);
        if (ReplayFault fault = read(rest, a)) return fail(*fault);
        // Actions of one frame keep the order of their lines, and the order in which run pushes
        // their events follows from it.
        replay.schedule(std::move(a));
    }
    return replay;
}

// Looks at what is still scheduled, so it moves during play: a script whose last line is a click
// at frame 10 gives 10 before that frame runs and 11 after, for the release.
int Replay::lastFrame() const { return byFrame_.empty() ? -1 : byFrame_.rbegin()->first; }

// Running a frame removes its actions, so the full list is only there before the replay starts.
std::vector<std::string> Replay::screenshotFiles() const {
    std::vector<std::string> files;
    for (const auto& [frame, actions] : byFrame_)
        for (const ReplayAction& a : actions)
            if (a.kind == ReplayAction::Kind::Screenshot) files.push_back(a.text);
    return files;
}

bool Replay::run(int frame, Engine& engine, HeadlessBackend& backend, std::string& error) {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) return true;
    // The frame is taken out of the map before anything runs, because the steps below insert into
    // the same map. It also means a frame plays once: after a failure the rest of its actions are
    // gone.
    std::vector<ReplayAction> actions = std::move(it->second);
    byFrame_.erase(it);
    Scene* scene = engine.runtime().activeScene();
    // Finds the named object as the scene stands at this frame and gives the centre of its
    // rectangle. No object, no ScreenRectSource on it and no rectangle all end in the same error.
    auto where = [&](const ReplayAction& a, const char* verb) -> std::optional<Vec2> {
        SceneObject* o = findUiObject(scene, a.text);
        auto* src = o ? findInterface<ScreenRectSource>(o) : nullptr;
        std::optional<Rect> r = src ? src->screenRect() : std::nullopt;
        if (!r) {
            error = "replay " + echoed(fileName_) + ":" + std::to_string(a.line) + ": " + verb +
                    ": no UI object named " + echoed(a.text) + " on screen at frame " + std::to_string(frame);
            return std::nullopt;
        }
        return r->center();
    };
    for (ReplayAction& a : actions) {
        using K = ReplayAction::Kind;
        switch (a.kind) {
            case K::Mouse: {
                RawEvent e = mouseEvent(a.event, a.position);
                e.id = a.id;
                backend.push(e);
                break;
            }
            case K::Touch: {
                RawEvent e{a.event};
                e.id = a.id;
                e.position = a.position;
                backend.push(e);
                break;
            }
            case K::Click: {
                auto p = where(a, "click");
                if (!p) return false;
                backend.push(mouseEvent(RawEvent::Kind::MouseMove, *p));
                backend.push(mouseEvent(RawEvent::Kind::MouseDown, *p));
                // The release goes to the point that was pressed, even if the object has moved by
                // then. It is appended after whatever the script itself has for the next frame:
                // with a click at 10 and a `type` at 11, the text comes before the release.
                schedule({frame + 1, a.line, K::ReleaseAt, RawEvent::Kind::MouseUp, 0, *p, {}, Key::Return});
                break;
            }
            case K::Drag: {
                auto p = where(a, "drag");
                if (!p) return false;
                backend.push(mouseEvent(RawEvent::Kind::MouseMove, *p));
                backend.push(mouseEvent(RawEvent::Kind::MouseDown, *p));
                constexpr int steps = 5;
                for (int i = 1; i <= steps; ++i) {
                    // From x 100 to 200 with a press at frame 10, the moves fall on frames 11 to
                    // 15 at 120, 140, 160, 180 and 200, and the release on frame 16.
                    const float t = static_cast<float>(i) / steps;
                    Vec2 q{p->x + (a.position.x - p->x) * t, p->y + (a.position.y - p->y) * t};
                    schedule({frame + i, a.line, K::MoveTo, RawEvent::Kind::MouseMove, 0, q, {}, Key::Return});
                }
                schedule(
                    {frame + steps + 1, a.line, K::ReleaseAt, RawEvent::Kind::MouseUp, 0, a.position, {}, Key::Return});
                break;
            }
            case K::PressAt:
            case K::MoveTo:
            case K::ReleaseAt: {
                // The action carries its event kind, so this also serves the second half of a key
                // press, which arrives as ReleaseAt with a KeyUp event and its key.
                RawEvent e = mouseEvent(a.event, a.position);
                e.key = a.key;
                backend.push(e);
                break;
            }
            case K::Type: {
                RawEvent e{RawEvent::Kind::Text};
                e.text = a.text;
                backend.push(e);
                break;
            }
            case K::Key: {
                RawEvent down{RawEvent::Kind::KeyDown};
                down.key = a.key;
                backend.push(down);
                // Copying the action keeps the key and the line number for the release.
                ReplayAction up = a;
                up.frame = frame + 1;
                up.kind = K::ReleaseAt;
                up.event = RawEvent::Kind::KeyUp;
                schedule(up);
                break;
            }
            // Nothing is scheduled here: the key stays down until the script releases it.
            case K::KeyDown:
            case K::KeyUp: {
                RawEvent e{a.kind == K::KeyDown ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp};
                e.key = a.key;
                backend.push(e);
                break;
            }
            case K::Focus:
                backend.push(RawEvent{a.event});
                break;
            case K::Pad: {
                RawEvent e{a.event};
                e.id = a.id;
                e.padButton = a.padButton;
                e.padAxis = a.padAxis;
                e.value = a.value;
                backend.push(e);
                break;
            }
            case K::Choose: {
                auto p = where(a, "choose");
                if (!p) return false;
                backend.push(mouseEvent(RawEvent::Kind::MouseMove, *p));
                backend.push(mouseEvent(RawEvent::Kind::MouseDown, *p));
                schedule({frame + 1, a.line, K::ReleaseAt, RawEvent::Kind::MouseUp, 0, *p, {}, Key::Return});
                // The option can only be located once the list is open, so just the name and index
                // are kept. A choice at frame 10 presses the dropdown at 10, releases at 11,
                // presses the option at 12 and releases at 13.
                schedule({frame + 2, a.line, K::ClickOption, RawEvent::Kind::MouseDown, a.id, {}, a.text, Key::Return});
                break;
            }
            case K::ClickOption: {
                SceneObject* o = findUiObject(scene, a.text);
                auto* src = o ? findInterface<OptionListSource>(o) : nullptr;
                // An index past the end of the list shows up here as a missing rectangle, since
                // parsing only checks that it is not negative.
                std::optional<Rect> r = src ? src->optionScreenRect(a.id) : std::nullopt;
                if (!r) {
                    error = "replay " + echoed(fileName_) + ":" + std::to_string(a.line) + ": choose: dropdown " +
                            echoed(a.text) + " has no option " + std::to_string(a.id) + " on screen";
                    return false;
                }
                const Vec2 p = r->center();
                backend.push(mouseEvent(RawEvent::Kind::MouseMove, p));
                backend.push(mouseEvent(RawEvent::Kind::MouseDown, p));
                schedule({frame + 1, a.line, K::ReleaseAt, RawEvent::Kind::MouseUp, 0, p, {}, Key::Return});
                break;
            }
            case K::Screenshot:
                engine.requestScreenshot(a.text);
                break;
            case K::Quit:
                // Only raises the flag that wantsQuit reports; later actions of this frame still
                // run.
                quit_ = true;
                break;
        }
    }
    return true;
}

}  // namespace engine

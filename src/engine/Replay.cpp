#include "engine/Replay.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScreenRectSource.h"

namespace engine {

namespace {

bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A pointer may leave the screen (a drag that ends outside the window), but not by more than
// the largest screen: nan, inf and far-away points are typing errors, not input.
bool onSomeScreen(float v) { return std::isfinite(v) && std::fabs(v) <= Replay::maxCoordinate; }

// A wheel turn or a stick position: any finite number (the input clamps what it must).
bool parseFinite(const std::string& s, float& out) { return parseFloat(s, out) && std::isfinite(out); }

std::optional<Key> keyNamed(const std::string& name) {
    static const std::pair<const char*, Key> keys[] = {
        {"Return", Key::Return},
        {"Escape", Key::Escape},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Home", Key::Home},
        {"End", Key::End},
        {"Tab", Key::Tab},
        {"Space", Key::Space},
        {"Plus", Key::Plus},
        {"Minus", Key::Minus},
        {"Control", Key::Control},
        {"Shift", Key::Shift},
    };
    for (auto& [n, k] : keys)
        if (name == n) return k;
    // Letters by their capital: "W", "A", "S", "D".
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    return std::nullopt;
}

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

template <class T>
T* findInterface(SceneObject* o) {
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

RawEvent mouseEvent(RawEvent::Kind kind, Vec2 p) {
    RawEvent e{kind};
    e.position = p;
    e.id = 0;
    return e;
}

}  // namespace

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    ReadResult r = Files::readWhole(path);
    if (r.missing) {
        error = "replay file not found: " + path;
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
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "replay " + fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw;
        // Typed text may hold '#', so only a comment that starts the line or follows blanks counts.
        std::istringstream words(line);
        std::string frameWord, verb;
        if (!(words >> frameWord) || frameWord[0] == '#') continue;
        ReplayAction a;
        a.line = lineNo;
        if (!parseInt(frameWord, a.frame) || a.frame < 0)
            return fail("expected a frame number, found '" + frameWord + "'");
        if (a.frame > maxFrame)
            return fail("frame " + frameWord + " is beyond the last frame a replay may use (" +
                        std::to_string(maxFrame) + ")");
        if (!(words >> verb)) return fail("missing event after the frame number");
        auto rest = [&]() {
            std::string r;
            std::getline(words, r);
            if (!r.empty() && r[0] == ' ') r.erase(0, 1);
            return r;
        };
        std::string badPoint;
        auto readXY = [&](Vec2& p) {
            std::string xs, ys;
            if (!(words >> xs >> ys) || !parseFloat(xs, p.x) || !parseFloat(ys, p.y)) return false;
            if (onSomeScreen(p.x) && onSomeScreen(p.y)) return true;
            badPoint = "(" + xs + ", " + ys + ") is not a point on or near a screen";
            return false;
        };
        auto pointFault = [&](const std::string& what) { return fail(badPoint.empty() ? what : badPoint); };
        auto noMore = [&]() {
            std::string extra;
            return !(words >> extra) || extra[0] == '#';
        };
        if (verb == "mouse") {
            std::string what;
            words >> what;
            a.kind = ReplayAction::Kind::Mouse;
            if (what == "down")
                a.event = RawEvent::Kind::MouseDown;
            else if (what == "move")
                a.event = RawEvent::Kind::MouseMove;
            else if (what == "up")
                a.event = RawEvent::Kind::MouseUp;
            else
                return fail("mouse expects down, move or up, found '" + what + "'");
            if (!readXY(a.position)) return pointFault("mouse " + what + " expects X Y");
            std::string button;
            if ((words >> button) && button[0] != '#') {
                if (button == "right")
                    a.id = 1;
                else if (button == "middle")
                    a.id = 2;
                else if (button != "left")
                    return fail("mouse " + what + " X Y takes left, right or middle after it, found '" + button + "'");
                if (!noMore()) return fail("mouse " + what + " X Y " + button + " takes nothing after it");
            }
        } else if (verb == "wheel") {
            a.kind = ReplayAction::Kind::Mouse;
            a.event = RawEvent::Kind::Wheel;
            std::string dy;
            if (!(words >> dy) || !parseFinite(dy, a.position.y) || !noMore())
                return fail("wheel expects the notches turned (positive: away from the player)");
        } else if (verb == "touch") {
            std::string id, phase;
            words >> id >> phase;
            a.kind = ReplayAction::Kind::Touch;
            if (!parseInt(id, a.id)) return fail("touch expects a finger id, found '" + id + "'");
            if (phase == "began")
                a.event = RawEvent::Kind::TouchDown;
            else if (phase == "moved" || phase == "stationary")
                a.event = RawEvent::Kind::TouchMove;
            else if (phase == "ended")
                a.event = RawEvent::Kind::TouchUp;
            else if (phase == "cancelled")
                a.event = RawEvent::Kind::TouchCancel;
            else
                return fail("touch expects began, moved, stationary, ended or cancelled, found '" + phase + "'");
            if (!readXY(a.position) || !noMore()) return pointFault("touch " + phase + " expects X Y");
        } else if (verb == "click") {
            a.kind = ReplayAction::Kind::Click;
            if (!(words >> a.text) || !noMore()) return fail("click expects one object name");
        } else if (verb == "drag") {
            a.kind = ReplayAction::Kind::Drag;
            if (!(words >> a.text) || !readXY(a.position) || !noMore()) return pointFault("drag expects NAME X Y");
        } else if (verb == "type") {
            a.kind = ReplayAction::Kind::Type;
            a.text = rest();
        } else if (verb == "key") {
            std::string name, how;
            words >> name;
            auto k = keyNamed(name);
            if (!k) return fail("unknown key '" + name + "'");
            a.key = *k;
            a.kind = ReplayAction::Kind::Key;
            if (words >> how && how[0] != '#') {
                if (how == "down")
                    a.kind = ReplayAction::Kind::KeyDown;
                else if (how == "up")
                    a.kind = ReplayAction::Kind::KeyUp;
                else
                    return fail("key " + name + " expects down, up or nothing, found '" + how + "'");
                if (!noMore()) return fail("key " + name + " " + how + " takes nothing after it");
            }
        } else if (verb == "pad") {
            std::string id, what;
            words >> id >> what;
            a.kind = ReplayAction::Kind::Pad;
            if (!parseInt(id, a.id) || a.id < 0) return fail("pad expects a pad id, found '" + id + "'");
            if (what == "added" || what == "removed") {
                a.event = what == "added" ? RawEvent::Kind::PadAdded : RawEvent::Kind::PadRemoved;
                if (!noMore()) return fail("pad " + id + " " + what + " takes nothing after it");
            } else if (what == "button") {
                std::string name, how;
                words >> name >> how;
                auto b = padButtonNamed(name);
                if (!b) return fail("unknown pad button '" + name + "'");
                a.padButton = *b;
                if (how == "down")
                    a.event = RawEvent::Kind::PadButtonDown;
                else if (how == "up")
                    a.event = RawEvent::Kind::PadButtonUp;
                else
                    return fail("pad button " + name + " expects down or up, found '" + how + "'");
                if (!noMore()) return fail("pad button " + name + " " + how + " takes nothing after it");
            } else if (what == "axis") {
                std::string name, value;
                words >> name >> value;
                auto axis = padAxisNamed(name);
                if (!axis) return fail("unknown pad axis '" + name + "'");
                a.padAxis = *axis;
                a.event = RawEvent::Kind::PadAxisMotion;
                if (!parseFinite(value, a.value) || !noMore())
                    return fail("pad axis " + name + " expects a value, found '" + value + "'");
            } else {
                return fail("pad expects added, removed, button or axis, found '" + what + "'");
            }
        } else if (verb == "focus") {
            std::string how;
            words >> how;
            a.kind = ReplayAction::Kind::Focus;
            if (how == "lost")
                a.event = RawEvent::Kind::FocusLost;
            else if (how == "gained")
                a.event = RawEvent::Kind::FocusGained;
            else
                return fail("focus expects lost or gained, found '" + how + "'");
            if (!noMore()) return fail("focus " + how + " takes nothing after it");
        } else if (verb == "choose") {
            std::string index;
            a.kind = ReplayAction::Kind::Choose;
            if (!(words >> a.text >> index) || !parseInt(index, a.id) || a.id < 0 || !noMore())
                return fail("choose expects NAME INDEX");
        } else if (verb == "screenshot") {
            a.kind = ReplayAction::Kind::Screenshot;
            a.text = rest();
            if (a.text.empty()) return fail("screenshot expects a file name");
        } else if (verb == "quit") {
            a.kind = ReplayAction::Kind::Quit;
            if (!noMore()) return fail("quit takes nothing after it");
        } else {
            return fail("unknown event '" + verb + "'");
        }
        replay.schedule(std::move(a));
    }
    return replay;
}

int Replay::lastFrame() const { return byFrame_.empty() ? -1 : byFrame_.rbegin()->first; }

bool Replay::run(int frame, Engine& engine, HeadlessBackend& backend, std::string& error) {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) return true;
    std::vector<ReplayAction> actions = std::move(it->second);
    byFrame_.erase(it);
    Scene* scene = engine.runtime().activeScene();
    auto where = [&](const ReplayAction& a, const char* verb) -> std::optional<Vec2> {
        SceneObject* o = findUiObject(scene, a.text);
        auto* src = o ? findInterface<ScreenRectSource>(o) : nullptr;
        std::optional<Rect> r = src ? src->screenRect() : std::nullopt;
        if (!r) {
            error = "replay " + fileName_ + ":" + std::to_string(a.line) + ": " + verb + ": no UI object named " +
                    a.text + " on screen at frame " + std::to_string(frame);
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
                ReplayAction up = a;
                up.frame = frame + 1;
                up.kind = K::ReleaseAt;
                up.event = RawEvent::Kind::KeyUp;
                schedule(up);
                break;
            }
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
                schedule({frame + 2, a.line, K::ClickOption, RawEvent::Kind::MouseDown, a.id, {}, a.text, Key::Return});
                break;
            }
            case K::ClickOption: {
                SceneObject* o = findUiObject(scene, a.text);
                auto* src = o ? findInterface<OptionListSource>(o) : nullptr;
                std::optional<Rect> r = src ? src->optionScreenRect(a.id) : std::nullopt;
                if (!r) {
                    error = "replay " + fileName_ + ":" + std::to_string(a.line) + ": choose: dropdown " + a.text +
                            " has no option " + std::to_string(a.id) + " on screen";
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
                quit_ = true;
                break;
        }
    }
    return true;
}

}  // namespace engine

/*
 * Reads the words after a replay line's verb into one action. A table maps the verb to its reader,
 * and the reader pulls words off the line's shared stream, so the order of its calls is the order
 * of the words. A missing word arrives as an empty string and mostly fails the same test as a
 * wrong one. Faults come back as a phrase, to which Replay::parse adds the file and line. Each
 * reader checks that nothing is left over, except those for typed text and file names, which take
 * the whole rest of the line.
 */
#include "engine/ReplayVerbs.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/platform/EchoedInput.h"

namespace engine {

namespace {

// The whole word must be a number: "12px" stops short of the end and fails, as does a leading '+'.
// The words "inf" and "nan" do parse, so callers test for finite values themselves.
bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A pointer may leave the screen (a drag that ends outside the window), but not by more than
// the largest screen: nan, inf and far-away points are typing errors, not input.
bool onSomeScreen(float v) { return std::isfinite(v) && std::fabs(v) <= Replay::maxCoordinate; }

// A wheel turn or a stick position: any finite number (the input clamps what it must).
bool parseFinite(const std::string& s, float& out) { return parseFloat(s, out) && std::isfinite(out); }

// Names match by exact case. A capital letter is found by its distance from 'A', so "D" is Key::A
// + 3; this needs the letters of Key to be consecutive and in order.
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
        {"Alt", Key::Alt},
    };
    for (auto& [n, k] : keys)
        if (name == n) return k;
    // Letters by their capital: "W", "A", "S", "D".
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    return std::nullopt;
}

// "what expects X Y", unless the numbers were there and lie off every screen.
std::string pointFault(const ReplayWords& words, const std::string& what) {
    // The stored reason is set only when both numbers parsed: "touch 1 began 40000 5" reports the
    // point, while "touch 1 began 40000" reports the expected form.
    return words.pointFault().empty() ? what : words.pointFault();
}

// The button travels in `id`: 0 for left, which is the action's default, 1 for right and 2 for
// middle. All three phases accept a button, `move` included.
ReplayFault readMouse(ReplayWords& words, ReplayAction& a) {
    const std::string what = words.next();
    a.kind = ReplayAction::Kind::Mouse;
    if (what == "down")
        a.event = RawEvent::Kind::MouseDown;
    else if (what == "move")
        a.event = RawEvent::Kind::MouseMove;
    else if (what == "up")
        a.event = RawEvent::Kind::MouseUp;
    else
        return "mouse expects down, move or up, found '" + echoed(what) + "'";
    if (!words.point(a.position)) return pointFault(words, "mouse " + echoed(what) + " expects X Y");
    const std::optional<std::string> button = words.optional();
    // Here the line has ended or a comment has begun, so no further check for leftovers is needed.
    if (!button) return std::nullopt;
    if (*button == "right")
        a.id = 1;
    else if (*button == "middle")
        a.id = 2;
    else if (*button != "left")
        return "mouse " + echoed(what) + " X Y takes left, right or middle after it, found '" + echoed(*button) + "'";
    if (!words.ends()) return "mouse " + echoed(what) + " X Y " + echoed(*button) + " takes nothing after it";
    return std::nullopt;
}

// The notches travel in position.y. They are not a place on the screen, so the coordinate limit
// does not apply.
ReplayFault readWheel(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Mouse;
    a.event = RawEvent::Kind::Wheel;
    if (!parseFinite(words.next(), a.position.y) || !words.ends())
        return "wheel expects the notches turned (positive: away from the player)";
    return std::nullopt;
}

// A stationary finger is sent as a move to the point given. The finger id may be any int, negative
// ones included, unlike a pad id.
ReplayFault readTouch(ReplayWords& words, ReplayAction& a) {
    const std::string id = words.next();
    const std::string phase = words.next();
    a.kind = ReplayAction::Kind::Touch;
    if (!parseReplayInt(id, a.id)) return "touch expects a finger id, found '" + echoed(id) + "'";
    if (phase == "began")
        a.event = RawEvent::Kind::TouchDown;
    else if (phase == "moved" || phase == "stationary")
        a.event = RawEvent::Kind::TouchMove;
    else if (phase == "ended")
        a.event = RawEvent::Kind::TouchUp;
    else if (phase == "cancelled")
        a.event = RawEvent::Kind::TouchCancel;
    else
        return "touch expects began, moved, stationary, ended or cancelled, found '" + echoed(phase) + "'";
    // The order matters: the point must be taken off the stream before asking whether the line
    // ends.
    if (!words.point(a.position) || !words.ends()) return pointFault(words, "touch " + echoed(phase) + " expects X Y");
    return std::nullopt;
}

ReplayFault readClick(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Click;
    a.text = words.next();
    // A name is a single word, so an object with a blank in its name cannot be given: "click Play
    // Game" fails on the second word.
    if (a.text.empty() || !words.ends()) return "click expects one object name";
    return std::nullopt;
}

// The position is where the drag ends; where it starts is known only when the action runs and the
// object is looked up.
ReplayFault readDrag(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Drag;
    a.text = words.next();
    if (a.text.empty() || !words.point(a.position) || !words.ends()) return pointFault(words, "drag expects NAME X Y");
    return std::nullopt;
}

// Cannot fail: a '#' is typed like any other character, and an empty text is accepted.
ReplayFault readType(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Type;
    a.text = words.rest();
    return std::nullopt;
}

ReplayFault readKey(ReplayWords& words, ReplayAction& a) {
    const std::string name = words.next();
    const std::optional<Key> k = keyNamed(name);
    if (!k) return "unknown key '" + echoed(name) + "'";
    a.key = *k;
    // Without a further word the key is pressed and released; `down` or `up` replaces this kind
    // below.
    a.kind = ReplayAction::Kind::Key;
    const std::optional<std::string> how = words.optional();
    if (!how) return std::nullopt;
    if (*how == "down")
        a.kind = ReplayAction::Kind::KeyDown;
    else if (*how == "up")
        a.kind = ReplayAction::Kind::KeyUp;
    else
        return "key " + echoed(name) + " expects down, up or nothing, found '" + echoed(*how) + "'";
    if (!words.ends()) return "key " + echoed(name) + " " + echoed(*how) + " takes nothing after it";
    return std::nullopt;
}

// Continues on the stream where readPad stopped, which has already set the kind and the pad id.
ReplayFault readPadButton(ReplayWords& words, ReplayAction& a) {
    const std::string name = words.next();
    const std::string how = words.next();
    const std::optional<PadButton> b = padButtonNamed(name);
    if (!b) return "unknown pad button '" + echoed(name) + "'";
    a.padButton = *b;
    if (how == "down")
        a.event = RawEvent::Kind::PadButtonDown;
    else if (how == "up")
        a.event = RawEvent::Kind::PadButtonUp;
    else
        return "pad button " + echoed(name) + " expects down or up, found '" + echoed(how) + "'";
    if (!words.ends()) return "pad button " + echoed(name) + " " + echoed(how) + " takes nothing after it";
    return std::nullopt;
}

ReplayFault readPadAxis(ReplayWords& words, ReplayAction& a) {
    const std::string name = words.next();
    const std::string value = words.next();
    const std::optional<PadAxis> axis = padAxisNamed(name);
    if (!axis) return "unknown pad axis '" + echoed(name) + "'";
    a.padAxis = *axis;
    a.event = RawEvent::Kind::PadAxisMotion;
    // Only a finite number is asked for, so an axis value of 3 passes through unchanged.
    if (!parseFinite(value, a.value) || !words.ends())
        return "pad axis " + echoed(name) + " expects a value, found '" + echoed(value) + "'";
    return std::nullopt;
}

// The id is a non-negative number. For `button` and `axis` the reader called sets the event, as
// the words that decide it are still unread.
ReplayFault readPad(ReplayWords& words, ReplayAction& a) {
    const std::string id = words.next();
    const std::string what = words.next();
    a.kind = ReplayAction::Kind::Pad;
    if (!parseReplayInt(id, a.id) || a.id < 0) return "pad expects a pad id, found '" + echoed(id) + "'";
    if (what == "added" || what == "removed") {
        a.event = what == "added" ? RawEvent::Kind::PadAdded : RawEvent::Kind::PadRemoved;
        if (!words.ends()) return "pad " + echoed(id) + " " + echoed(what) + " takes nothing after it";
        return std::nullopt;
    }
    if (what == "button") return readPadButton(words, a);
    if (what == "axis") return readPadAxis(words, a);
    return "pad expects added, removed, button or axis, found '" + echoed(what) + "'";
}

ReplayFault readFocus(ReplayWords& words, ReplayAction& a) {
    const std::string how = words.next();
    a.kind = ReplayAction::Kind::Focus;
    if (how == "lost")
        a.event = RawEvent::Kind::FocusLost;
    else if (how == "gained")
        a.event = RawEvent::Kind::FocusGained;
    else
        return "focus expects lost or gained, found '" + echoed(how) + "'";
    if (!words.ends()) return "focus " + echoed(how) + " takes nothing after it";
    return std::nullopt;
}

ReplayFault readChoose(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Choose;
    a.text = words.next();
    const std::string index = words.next();
    // The index is carried in `id`. Whether the dropdown has such an option is found out only when
    // the replay reaches it.
    if (a.text.empty() || !parseReplayInt(index, a.id) || a.id < 0 || !words.ends()) return "choose expects NAME INDEX";
    return std::nullopt;
}

ReplayFault readScreenshot(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Screenshot;
    // The file name is everything to the end of the line, blanks and '#' included: "screenshot
    // a.png # menu" names the file "a.png # menu".
    a.text = words.rest();
    if (a.text.empty()) return "screenshot expects a file name";
    return std::nullopt;
}

ReplayFault readQuit(ReplayWords& words, ReplayAction& a) {
    a.kind = ReplayAction::Kind::Quit;
    if (!words.ends()) return "quit takes nothing after it";
    return std::nullopt;
}

}  // namespace

// Succeeds only if the whole string is a number that fits an int. "+5", "5x" and an empty string
// fail; "-5" passes, so callers that need a non-negative number test for it. Replay::parse reads
// frame numbers with it too.
bool parseReplayInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Does not treat '#' as a comment, so a required word may begin with one.
std::string ReplayWords::next() {
    std::string w;
    words_ >> w;
    return w;
}

std::optional<std::string> ReplayWords::optional() {
    std::string w;
    // The word that opens a comment is consumed and the rest of the comment stays unread, so after
    // an empty result a reader must take nothing more from the line.
    if (!(words_ >> w) || w[0] == '#') return std::nullopt;
    return w;
}

std::string ReplayWords::rest() {
    std::string r;
    std::getline(words_, r);
    // The stream stands on the blank after the verb, and only that one goes: "type", two blanks
    // and "hi" types " hi".
    if (!r.empty() && r[0] == ' ') r.erase(0, 1);
    return r;
}

// Writes `p` even when the point is then refused, which does no harm because parse drops the
// action on a fault. Negative values down to -32768 pass, so a pointer may be off the left or
// bottom edge.
bool ReplayWords::point(Vec2& p) {
    std::string xs, ys;
    if (!(words_ >> xs >> ys) || !parseFloat(xs, p.x) || !parseFloat(ys, p.y)) return false;
    if (onSomeScreen(p.x) && onSomeScreen(p.y)) return true;
    pointFault_ = "(" + echoed(xs) + ", " + echoed(ys) + ") is not a point on or near a screen";
    return false;
}

// Consumes a word to find out, so it has to be the last question asked of a line.
bool ReplayWords::ends() { return !optional(); }

// A verb must match exactly, case included. A new verb needs its reader and a row in this table.
ReplayVerbReader replayVerb(const std::string& verb) {
    static const std::pair<const char*, ReplayVerbReader> verbs[] = {
        {"mouse", readMouse},
        {"wheel", readWheel},
        {"touch", readTouch},
        {"click", readClick},
        {"drag", readDrag},
        {"type", readType},
        {"key", readKey},
        {"pad", readPad},
        {"focus", readFocus},
        {"choose", readChoose},
        {"screenshot", readScreenshot},
        {"quit", readQuit},
    };
    for (auto& [name, reader] : verbs)
        if (verb == name) return reader;
    return nullptr;
}

}  // namespace engine

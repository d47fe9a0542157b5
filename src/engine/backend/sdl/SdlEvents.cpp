/*
 * Turns SDL events, one per call, into raw events posted straight to the input, and separately
 * works out the window size for a requested orientation. Mouse positions are scaled and flipped
 * first, then the left button and the motion also pass through the two-finger play, which
 * remembers a drag from press to release, so events must come in the order SDL gave them.
 * Controller events are handed to the pads. Lost render targets are the one thing reported back to
 * the caller instead of posted; the sizing keeps no state.
 */
#include "engine/backend/sdl/SdlEvents.h"

#include <algorithm>

namespace engine {

namespace {

std::optional<Key> mapKey(SDL_Keycode k) {
    // Counts on Key's letters standing in alphabetical order without gaps, as SDL's do: SDLK_c is
    // two past SDLK_a, so it gives Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_PLUS:
        // The unshifted key counts as plus too, so Shift is not needed on layouts where both signs
        // share a key.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        default:
            return std::nullopt;
    }
}

// On a 540x960 window with a 1080x1920 output both scales are 2, so the point (100, 200) becomes
// (200, 1920 - 400) = (200, 1520).
Vec2 toScreen(float x, float y, const WindowGeometry& g) {
    // A window without a size gives a scale of 1 rather than a division by zero.
    const float sx = g.window.x > 0 ? g.output.x / g.window.x : 1.0f;
    const float sy = g.window.y > 0 ? g.output.y / g.window.y : 1.0f;
    return {x * sx, g.output.y - y * sy};
}

}  // namespace

SdlEventTranslator::Effect SdlEventTranslator::translate(const SDL_Event& ev, Input& input, WindowGeometry g,
                                                         bool ctrlHeld) {
    using K = RawEvent::Kind;
    switch (ev.type) {
        case SDL_QUIT:
            input.post(RawEvent{K::Quit});
            break;
        case SDL_MOUSEMOTION: {
            RawEvent e{K::MouseMove};
            e.position = toScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), g);
            input.post(e);
            // Posted after the plain move, which goes out during a two-finger drag as well.
            for (const RawEvent& f : fingers_.move(e.position, g.output)) input.post(f);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            RawEvent e{down ? K::MouseDown : K::MouseUp};
            e.position = toScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), g);
            // Every button other than left and right, the side buttons included, shares id 2.
            e.id = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            if (e.id == 0) {
                // A Ctrl drag plays two fingers instead of the mouse button.
                auto fingers =
                    down ? fingers_.press(e.position, g.output, ctrlHeld) : fingers_.release(e.position, g.output);
                // No fingers means an ordinary click, which falls through to the post below.
                // Otherwise the break leaves the switch, so the same press is not also posted as a
                // mouse button.
                if (!fingers.empty()) {
                    for (const RawEvent& f : fingers) input.post(f);
                    break;
                }
            }
            input.post(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            RawEvent e{K::Wheel};
            // Here the position carries the scroll amounts, not a place on the screen, so it is
            // neither scaled nor flipped.
            e.position = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
            input.post(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            RawEvent e{ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove};
            e.id = static_cast<int>(ev.tfinger.fingerId);
            // SDL gives fingers as fractions of the window from its top-left corner, so the output
            // size alone places them: y 0.25 on a 1920 high output becomes 0.75 * 1920 = 1440.
            e.position = {ev.tfinger.x * g.output.x, (1.0f - ev.tfinger.y) * g.output.y};
            input.post(e);
            break;
        }
        case SDL_TEXTINPUT: {
            RawEvent e{K::Text};
            e.text = ev.text.text;
            input.post(e);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key without a mapping posts nothing.
            if (auto k = mapKey(ev.key.keysym.sym)) {
                RawEvent e{ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp};
                e.key = *k;
                e.repeat = ev.key.repeat != 0;
                input.post(e);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            for (const RawEvent& e : pads_.translate(ev)) input.post(e);
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.post(RawEvent{K::FocusGained});
                for (const RawEvent& e : pads_.axesNow()) input.post(e);
            }
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.post(RawEvent{K::FocusLost});
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Nothing is posted: the caller has to act on this, by making the scene renderer drop
            // what it had drawn.
            return Effect::RenderTargetsLost;
        case SDL_APP_WILLENTERBACKGROUND:
            input.post(RawEvent{K::AppBackground});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.post(RawEvent{K::AppForeground});
            break;
        default:
            break;
    }
    return Effect::None;
}

namespace {

// `size` made smaller, its shape kept, until it fits a room of roomWidth x roomHeight.
std::pair<int, int> fitInRoom(std::pair<int, int> size, int roomWidth, int roomHeight) {
    if (roomWidth <= 0 || roomHeight <= 0) return size;
    // The 1.0 keeps a small window from being enlarged. A 1920x1080 size in a 960x800 room has
    // ratios 0.5 and about 0.74; the smaller wins and gives 960x540.
    const double scale =
        std::min({1.0, static_cast<double>(roomWidth) / size.first, static_cast<double>(roomHeight) / size.second});
    return {static_cast<int>(size.first * scale), static_cast<int>(size.second * scale)};
}

}  // namespace

std::optional<std::pair<int, int>> windowSizeFor(Orientation requested, int width, int height, int roomWidth,
                                                 int roomHeight) {
    switch (requested) {
        case Orientation::Portrait:
        case Orientation::PortraitUpsideDown:
            // A square window passes for either shape and is left alone. A 960x540 one is turned
            // to 540x960 before it is fitted.
            if (width > height) return fitInRoom({height, width}, roomWidth, roomHeight);
            return std::nullopt;
        case Orientation::LandscapeLeft:
        case Orientation::LandscapeRight:
            if (height > width) return fitInRoom({height, width}, roomWidth, roomHeight);
            return std::nullopt;
        case Orientation::AutoRotation:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine

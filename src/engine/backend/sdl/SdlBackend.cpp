#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/SdlEvents.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window),
          renderer_(renderer),
          device_(std::make_unique<RenderDevice>(renderer)),
          sceneRenderer_(std::make_unique<SceneRenderer>(*device_)) {
        last_ = SDL_GetPerformanceCounter();
        SDL_RendererInfo info{};
        vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // Desktops start with text input on; the game opens it only while a text field has
        // the on-screen keyboard.
        SDL_StopTextInput();
    }
    ~SdlBackend() override {
        sceneRenderer_.reset();
        device_.reset();
        events_.pads().closeAll();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool isHeadless() const override { return false; }

    void pollEvents(Input& input) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        input.setScreenSize(w, h);
        input.setOrientation(h >= w ? Orientation::Portrait : Orientation::LandscapeLeft);
        input.setTouchSupported(SDL_GetNumTouchDevices() > 0);
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const WindowGeometry g{{static_cast<float>(ww), static_cast<float>(wh)},
                               {static_cast<float>(w), static_cast<float>(h)}};
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            if (events_.translate(ev, input, g, ctrl) == SdlEventTranslator::Effect::RenderTargetsLost)
                sceneRenderer_->invalidate();
        }
    }

    double frameSeconds() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        // A frame held up by a dragged window must not become one giant step.
        return dt > 0.25 ? 0.25 : dt;
    }

    void present(Scene* scene, Runtime& runtime) override {
        applyOrientation(runtime.input.requestedOrientation());
        followKeyboard(runtime.keyboard.isOpen());
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (scene) sceneRenderer_->render(*scene, runtime, w, h);
        SDL_RenderPresent(renderer_);
        // Without vsync (the software fallback) a frame would spin as fast as it can.
        if (!vsync_) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            if (spent < targetFrame) SDL_Delay(static_cast<Uint32>((targetFrame - spent) * 1000.0));
        }
    }

    // The window's picture is gone once presented, so a screenshot draws the frame again
    // offscreen at the window's size: the same picture the software renderer would show.
    bool screenshot(Scene* scene, Runtime& runtime, const std::string& path) override {
        return writeOffscreenScreenshot(scene, runtime, path);
    }

private:
    // A desktop window stands in for the phone turning: portrait and landscape give the
    // window that shape (turning it if it has the other one, keeping its size otherwise);
    // automatic rotation leaves it as the player sized it.
    void applyOrientation(Orientation requested) {
        if (requested == appliedOrientation_) return;
        appliedOrientation_ = requested;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // The room the screen has for the window's inside: its usable area less the frame.
        int roomW = 0, roomH = 0, top = 0, left = 0, bottom = 0, right = 0;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0) {
            SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
            roomW = usable.w - left - right;
            roomH = usable.h - top - bottom;
        }
        auto size = windowSizeFor(requested, w, h, roomW, roomH);
        if (!size) return;
        // Turned about its middle, and kept on the screen.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        x += (w - size->first) / 2;
        y += (h - size->second) / 2;
        if (roomW > 0 && roomH > 0) {
            x = std::clamp(x, usable.x + left, std::max(usable.x + left, usable.x + usable.w - right - size->first));
            y = std::clamp(y, usable.y + top, std::max(usable.y + top, usable.y + usable.h - bottom - size->second));
        }
        SDL_SetWindowSize(window_, size->first, size->second);
        SDL_SetWindowPosition(window_, x, y);
    }

    void followKeyboard(bool open) {
        if (open == textInput_) return;
        textInput_ = open;
        if (open)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    SdlEventTranslator events_;
    Orientation appliedOrientation_ = Orientation::AutoRotation;
    bool textInput_ = false;
    static constexpr double targetFrame = 1.0 / 60.0;
    bool vsync_ = false;
    Uint64 last_;
};

void setWindowIcon(SDL_Window* window, const Image& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Pixel art stays sharp when scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The quitting signals are the game's own (engine/platform/QuitSignals): SDL's handlers
    // would turn only SIGINT and SIGTERM into a quit, and leave SIGHUP to end the game unsaved.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL 2 reads the window class from the environment; a player's own setting wins.
    if (!options.appId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    const char* noDisplay = "no display: run under a display server, or with --headless";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = noDisplay;
        return nullptr;
    }
    // Pads are welcome but not needed: without the controller subsystem the game plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warning(std::string("gamepads are not available: ") + SDL_GetError());
    // Without a display server SDL falls back to drivers that draw nowhere; a window there
    // would run unseen until killed.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_Quit();
        error = noDisplay;
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("Tile Garden", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = noDisplay;
        SDL_Quit();
        return nullptr;
    }
    setWindowIcon(window, options.icon);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // After the renderer: an OpenGL renderer makes the window anew under X11, and the new
    // window would carry no minimum size for the desktop to hold it to.
    if (options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
    // Which drivers a player's machine ended up with is the first question of a bug report.
    SDL_RendererInfo info{};
    const char* rendererName = SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
    Log::info("window: video driver " + driver + ", renderer " + rendererName);
    return std::make_unique<SdlBackend>(window, renderer);
}

}  // namespace engine

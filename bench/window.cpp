// Frames of the real single-player level in a real window, drawn by SDL's OpenGL renderer as
// the game draws them on a desktop (under Xvfb: Mesa's software GL, a machine without a GPU),
// each frame waited for until its picture is complete, on wall time:
//
//   R9  a frame at the farthest zoom (the camera at the pinch's largest size, the whole world
//       in view from top to bottom) against a frame at the level's own zoom, both at rest,
//       two windows of the same level side by side, their frames in turns.
//
// Also shown, with no target: the share of frames over 20 ms while zooming out from the
// level's zoom to the farthest, one notch of the minus key a frame, and back in.
//
// Without a display the program runs itself again under xvfb-run, as the window test does.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/play/movement/JustZoom.h"
#include "game/world/Level.h"
#include "game/world/TileAssets.h"
#include "scenes/SceneRegistry.h"

namespace {

constexpr int W = 540, H = 960;

// A level as a player builds one: grass with tufts and flowers, rooms of walls with fireplaces
// and tables, a lake, a pool of lava and trees.
std::string windowLevel() {
    const game::TileAssets& t = game::tileAssets();
    game::Level level;
    level.levelName = "Window bench";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    auto add = [](std::vector<game::SavedTile>& list, int x, int y, const game::LevelTile& tile) {
        list.push_back({{x, y, 0}, &tile});
    };
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) {
            const bool lake = (x - 30) * (x - 30) + (y + 20) * (y + 20) < 300;
            const bool lava = (x + 50) * (x + 50) + (y - 50) * (y - 50) < 90;
            if (lake)
                add(level.liquidTiles, x, y, t.WaterBase);
            else if (lava)
                add(level.liquidTiles, x, y, t.lavaPlaceholderTile);
            else
                add(level.baseTiles, x, y, (x * 7 + y * 3) % 11 ? t.Grass : t.GrassFlowery);
            if (lake || lava) continue;
            const bool room = std::abs(x) < 60 && std::abs(y) < 60;
            if (room && (x % 12 == 0 || y % 9 == 0) && (x + y) % 5 != 0)
                add(level.colliderTiles, x, y, t.GreyWallPlaceholderTile);
            else if (room && x % 12 == 6 && y % 9 == 4)
                add(level.colliderTiles, x, y, t.FireplaceFullPlaceholderTile);
            else if (room && x % 12 == 3 && y % 9 == 2)
                add(level.colliderTiles, x, y, t.Table);
            else if (!room && (x * 31 + y * 17) % 29 == 0)
                add(level.colliderTiles, x, y, t.RoundTree);
        }
    return level.Serialize();
}

// Scripted input on a virtual clock, every frame drawn into a window by the OpenGL renderer.
class WindowBackend : public engine::HeadlessBackend {
public:
    WindowBackend() : HeadlessBackend(W, H, 1.0 / 60) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        window_ = SDL_CreateWindow("Tile Garden bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, W, H, 0);
        if (window_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_) return;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_, &info);
        driver_ = info.name ? info.name : "";
        device_ = std::make_unique<engine::RenderDevice>(sdl_);
        renderer_ = std::make_unique<engine::SceneRenderer>(*device_);
    }
    ~WindowBackend() override {
        renderer_.reset();
        device_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool ready() const { return renderer_ != nullptr; }
    const std::string& driver() const { return driver_; }
    void present(engine::Scene* scene, engine::Runtime& runtime) override {
        SDL_PumpEvents();
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        if (scene) renderer_->render(*scene, runtime, W, H);
        // Reading a pixel waits until the renderer has drawn everything asked of it.
        std::uint32_t pixel = 0;
        const SDL_Rect one{W / 2, H / 2, 1, 1};
        SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);

        SDL_RenderPresent(sdl_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::string driver_;
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
};

class Session {
public:
    Session() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tilegarden-window-XXXXXX";
        dir_ = ::mkdtemp(tmpl.data());
        runtime_ = std::make_unique<engine::Runtime>(dir_, 1);
        scenes::registerAll(runtime_->scenes);
        backend_ = std::make_unique<WindowBackend>();
        if (!backend_->ready()) return;
        engine_ = std::make_unique<engine::Engine>(*runtime_, *backend_);
        engine::Files::writeWhole(runtime_->files.path("SaveFileSlot0_json.txt"), windowLevel());
        engine_->start(1);
        frames(90);  // the black start panel goes
    }
    ~Session() {
        engine_.reset();
        backend_.reset();
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return engine_ != nullptr; }
    const WindowBackend& backend() const { return *backend_; }
    double frame() {
        const double t0 = bench::seconds(bench::Clock::Real);
        engine_->runFrame();
        return bench::seconds(bench::Clock::Real) - t0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    engine::Camera* camera() {
        engine::SceneObject* o = runtime_->activeScene()->find("MainCamera");
        return o ? o->getComponent<engine::Camera>() : nullptr;
    }
    void key(engine::Key k, bool down) {
        engine::RawEvent e(down ? engine::RawEvent::Kind::KeyDown : engine::RawEvent::Kind::KeyUp);
        e.key = k;
        backend_->push(e);
    }

private:
    std::string dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<WindowBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
};

float farthest() { return game::JustZoom::defaultZoomOutMax; }

std::unique_ptr<Session> far_, near_;
std::string driver;

void FarAgainstDefaultZoom(benchmark::State& state) {
    if (!far_) {
        far_ = std::make_unique<Session>();
        near_ = std::make_unique<Session>();
    }
    if (!far_->ready() || !near_->ready() || !far_->camera()) {
        state.SkipWithError("no window with a renderer");
        for (auto _ : state) {
        }
        return;
    }
    driver = far_->backend().driver();
    far_->camera()->orthographicSize = farthest();
    far_->frames(120);  // every chunk's picture made
    near_->frames(120);
    bench::alternate(state, {[&] { far_->frame(); }}, {[&] { near_->frame(); }},
                     {.batch = 1, .clock = bench::Clock::Real});
    state.counters["far size"] = far_->camera()->orthographicSize;
}
BENCHMARK(FarAgainstDefaultZoom)->Iterations(300)->Repetitions(3);

// Zooming out with the minus key held, then in with the plus key: the share of frames over
// 20 ms, and the frames it took.
struct Zooming {
    double over20 = 0;
    int frames = 0;
};
Zooming zoomOutAndIn() {
    Zooming z;
    if (!near_ || !near_->ready() || !near_->camera()) return z;
    int slow = 0;
    for (engine::Key k : {engine::Key::Minus, engine::Key::Plus}) {
        near_->key(k, true);
        const float goal = k == engine::Key::Minus ? farthest() : 15.0f;
        for (int i = 0; i < 600 && std::abs(near_->camera()->orthographicSize - goal) > 0.5f; ++i, ++z.frames)
            slow += near_->frame() > 0.020;
        near_->key(k, false);
        near_->frames(2);
    }
    z.over20 = z.frames ? 100.0 * slow / z.frames : 0;
    return z;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("TG_BENCH_IN_XVFB")) {
        std::vector<std::string> args = {
            "xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", "env", "TG_BENCH_IN_XVFB=1", "SDL_VIDEODRIVER=x11"};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        std::vector<char*> raw;
        for (std::string& a : args) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execvp("xvfb-run", raw.data());
        std::fprintf(stderr, "xvfb-run is missing: scripts/install-deps.sh installs it\n");
        return 1;
    }
    engine::Log::setEchoToStderr(false);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Zooming z = zoomOutAndIn();
    std::printf("renderer: %s\n", driver.c_str());
    const bool all = bench::reportRatios(reporter, {{"R9 farthest zoom/default zoom", "FarAgainstDefaultZoom", 1.5}});
    std::printf("   zooming out and in: %.1f %% of %d frames over 20 ms (no target)\n", z.over20, z.frames);
    far_.reset();
    near_.reset();
    SDL_Quit();
    return all ? 0 : 1;
}

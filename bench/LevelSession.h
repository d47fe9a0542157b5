// Whole frames of the real single-player level scene of slot 0, for the frame benchmarks: a
// running game with its own data directory, scenes and a software renderer drawing every frame
// at the phone's 540 x 960, fed scripted input (a replay, clicks on UI objects by name, raw
// mouse events), each frame timed on its own. Also the bench levels and the percentiles the
// frame figures are read from.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/Replay.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ScreenRectSource.h"
#include "game/world/Level.h"
#include "game/world/TileAssets.h"
#include "scenes/SceneRegistry.h"

namespace bench {

constexpr int W = 540, H = 960;

// Scripted input as the headless game takes it, and every frame drawn on a software renderer.
class DrawingBackend : public engine::HeadlessBackend {
public:
    DrawingBackend() : HeadlessBackend(W, H, 1.0 / 60) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        device_ = std::make_unique<engine::RenderDevice>(sdl_);
        renderer_ = std::make_unique<engine::SceneRenderer>(*device_);
    }
    ~DrawingBackend() override {
        renderer_.reset();
        device_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void present(engine::Scene* scene, engine::Runtime& runtime) override {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        if (scene) renderer_->render(*scene, runtime, W, H);
        SDL_RenderFlush(sdl_);
    }
    const engine::SceneRenderer& renderer() const { return *renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
};

// The level text of the bench level.
inline std::string benchLevel() {
    const game::TileAssets& t = game::tileAssets();
    game::Level level;
    level.levelName = "Bench";
    level.levelDescription = "rooms by a lake";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    auto add = [](std::vector<game::SavedTile>& list, int x, int y, const game::LevelTile& tile) {
        list.push_back({{x, y, 0}, &tile});
    };
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) {
            const bool lake = (x - 20) * (x - 20) + (y + 10) * (y + 10) < 120;
            if (lake)
                add(level.liquidTiles, x, y, t.WaterBase);
            else
                add(level.baseTiles, x, y, (x * 7 + y * 3) % 11 ? t.Grass : t.GrassSparseTufts);
            const bool wall = (x % 12 == 0 || y % 9 == 0) && std::abs(x) < 40 && std::abs(y) < 30 && (x + y) % 5 != 0;
            if (wall && !lake) add(level.colliderTiles, x, y, t.GreyWallPlaceholderTile);
            if (!wall && !lake && x % 12 == 6 && y % 9 == 4)
                add(level.colliderTiles, x, y, t.FireplaceFullPlaceholderTile);
        }
    return level.Serialize();
}

// A world of grass and nothing else: one fill covers it all.
inline std::string meadowLevel() {
    game::Level level;
    level.levelName = "Meadow";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) level.baseTiles.push_back({{x, y, 0}, &game::tileAssets().Grass});
    return level.Serialize();
}

// One running game: its own data directory, scenes and software renderer.
class Session {
public:
    explicit Session(const std::string& replayText, const std::string& levelText = benchLevel()) {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tilegarden-frames-XXXXXX";
        dir_ = ::mkdtemp(tmpl.data());
        runtime_ = std::make_unique<engine::Runtime>(dir_, 1);
        scenes::registerAll(runtime_->scenes);
        backend_ = std::make_unique<DrawingBackend>();
        engine_ = std::make_unique<engine::Engine>(*runtime_, *backend_);
        engine::Files::writeWhole(runtime_->files.path("SaveFileSlot0_json.txt"), levelText);
        std::string error;
        replay_ = engine::Replay::parse(replayText, "bench", error);
        if (!replay_) std::fprintf(stderr, "%s\n", error.c_str());
        engine_->start(1);
    }
    ~Session() {
        engine_.reset();
        backend_.reset();
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Runs one frame with the replay's input for it; its time on the thread's clock.
    double frame(bench::Clock clock = bench::Clock::Cpu) {
        std::string error;
        if (replay_ && !replay_->run(frame_, *engine_, *backend_, error)) std::fprintf(stderr, "%s\n", error.c_str());
        ++frame_;
        const double t0 = bench::seconds(clock);
        engine_->runFrame();
        return bench::seconds(clock) - t0;
    }
    void push(const engine::RawEvent& e) { backend_->push(e); }
    // A click at the middle of the UI object named `name`: pressed in one frame, released in
    // the next.
    void click(const std::string& name) {
        std::optional<engine::Rect> r;
        for (engine::SceneObject* o : runtime_->activeScene()->objectsInOrder())
            if (o->name() == name && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (auto* src = dynamic_cast<engine::ScreenRectSource*>(c.get())) r = src->screenRect();
        if (!r) {
            std::fprintf(stderr, "no UI object named %s on screen\n", name.c_str());
            return;
        }
        for (auto kind : {engine::RawEvent::Kind::MouseDown, engine::RawEvent::Kind::MouseUp}) {
            engine::RawEvent e(kind);
            e.position = r->center();
            push(e);
            frame();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    int frameNumber() const { return frame_; }
    engine::Runtime& runtime() { return *runtime_; }
    const engine::SceneRenderer& renderer() const { return backend_->renderer(); }

private:
    std::string dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<DrawingBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<engine::Replay> replay_;
    int frame_ = 0;
};

// The black start panel goes after a second; the grass scatter is long done by then.
constexpr int settleFrames = 90;

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// A mouse event at a screen point, delivered in the session's next frame.
inline void mouse(Session& s, engine::RawEvent::Kind kind, float x, float y) {
    engine::RawEvent e(kind);
    e.position = {x, y};
    s.push(e);
}

}  // namespace bench

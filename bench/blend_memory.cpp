// The memory blended ground pictures take: the pictures where two grounds meet, a thing casts
// a shadow or a tall thing's top reaches in, made on first need. A level's six layers, linked
// as a level scene links them, drawn by the real renderer on a software surface at the
// phone's 540 x 960.
//
//   M1  the bytes the sprite atlas holds after a long, varied painting session (2,000 strokes
//       of every ground, water, lava, the cliff face and every thing that casts a shadow or
//       stands tall, painted over each other, each stroke followed by a frame, the camera
//       moved about the world every 40 strokes) / the bytes it holds once the three showcase
//       levels have been drawn whole at the level's zoom, the lava one the most shore-rich.
//       Both are measured in this run, the baseline first. Without a bound the session's
//       figure grows with every stroke.
//
// TG_BENCH_BLEND_CAP=N runs the session with another cap on the kept blended pictures (a
// huge one for the figure as it was before pictures were let go).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "SoftwareScreen.h"
#include "art/TileArt.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CellPicture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelLayers.h"
#include "game/world/TileAssets.h"

namespace {

constexpr int W = 540, H = 960;

struct Held {
    int sprites = 0;
    double bytes = 0;
};
Held atlasHeld() {
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    Held h;
    h.sprites = atlas.count();
    for (int i = 0; i < h.sprites; ++i) h.bytes += static_cast<double>(atlas.image(i).pixels.size()) * 4;
    return h;
}

// The bytes of a renderer's atlas texture for the atlas as it is (2048 wide, its height
// rounded up to a power of two, as RenderDevice makes it).
double atlasTextureBytes() {
    int height = 0;
    (void)engine::SpriteAtlas::shared().layout(2048, height);
    int h = 1024;
    while (h < height) h *= 2;
    return 2048.0 * h * 4;
}

// A level scene's six layers under one camera, drawn as a frame draws them.
struct Level : bench::SoftwareScreen {
    std::unique_ptr<engine::Runtime> rt;
    game::LevelLayers layers{};
    engine::SceneObject* camera = nullptr;

    Level() {
        rt = std::make_unique<engine::Runtime>(std::filesystem::temp_directory_path().string(), 1);
        rt->input.setScreenSize(W, H);
        rt->scenes.registerScene(1, "Bench", [&](engine::Scene& s) {
            camera = &s.createObject("Main Camera");
            camera->setPosition({0.5f, 0.5f, -10});
            camera->addComponent<engine::Camera>().orthographicSize = 15;
            for (int i = 0; i < game::tileLayerCount; ++i) {
                layers[i] = &s.createObject("Layer" + std::to_string(i)).addComponent<engine::CellLayer>();
                layers[i]->sortOrder = i;
            }
            game::linkLevelLooks(layers);
        });
        rt->scenes.load(1);
        rt->scenes.applyPendingLoad();
        openScreen(W, H);
    }
    ~Level() { closeScreen(); }
    void look(float x, float y) { camera->setPosition({x, y, -10}); }
    void frame() {
        rt->time.advance(1.0 / 60.0);
        renderer->render(*rt->activeScene(), *rt, W, H);
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every view of a showcase level at the level's zoom, so each of its pictures is made once.
bool drawShowcase(const std::string& name) {
    const std::string text = readFile(std::string(TG_LEVEL_FIXTURES) + "/showcase_" + name + ".txt");
    if (text.empty()) return false;
    Level level;
    game::TilePlacer placer(level.layers);
    game::readLevelText(text, placer);
    engine::CellRect box{{0, 0, 0}, {0, 0, 0}};
    bool any = false;
    for (engine::CellLayer* l : level.layers)
        l->forEachInOrder([&](engine::CellCoord c, const engine::TileAsset*) {
            box = any ? engine::CellRect{{std::min(box.min.x, c.x), std::min(box.min.y, c.y), 0},
                                         {std::max(box.max.x, c.x), std::max(box.max.y, c.y), 0}}
                      : engine::CellRect{c, c};
            any = true;
        });
    for (int y = box.min.y; y <= box.max.y + 30; y += 28)
        for (int x = box.min.x; x <= box.max.x + 16; x += 15) {
            level.look(static_cast<float>(x), static_cast<float>(y));
            level.frame();
        }
    return any;
}

struct Session {
    int strokes = 0;
    std::size_t keptMost = 0;  // the most blended pictures kept after any frame
    // Frame times in seconds: of every painting frame, and of those in which pictures were let go.
    std::vector<double> frames, trimFrames;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Strokes of random grounds and things over each other where the camera looks, a frame each.
Session paintSession(int strokes) {
    const game::TileAssets& assets = game::tileAssets();
    std::vector<int> codes = {74, 13, 72, 11, 64, 65, 12, 10, 14, 73, 8, 16, 15};
    for (int code = 0; code < game::tileCodeLimit; ++code)
        if (const game::LoadEntry* e = assets.loadEntry(code); e && e->tile && (e->tile->castsShadow || e->tile->tall))
            codes.push_back(code);
    Level level;
    game::TilePlacer placer(level.layers);
    std::mt19937 rng(27);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Session s;
    int cx = 0, cy = 0;
    for (int stroke = 0; stroke < strokes; ++stroke) {
        if (stroke % 40 == 0) {
            cx = uniform(-90, 90), cy = uniform(-90, 90);
            level.look(static_cast<float>(cx), static_cast<float>(cy));
        }
        const int code = codes[static_cast<std::size_t>(uniform(0, static_cast<int>(codes.size()) - 1))];
        const int r = uniform(0, 3), x0 = cx + uniform(-7, 7), y0 = cy + uniform(-14, 14);
        for (int y = y0 - r; y <= y0 + r; ++y)
            for (int x = x0 - r; x <= x0 + r; ++x) placer.onEntry(code, x, y);
        const std::size_t keptBefore = art::blendedGroundPictures();
        const auto t0 = std::chrono::steady_clock::now();
        level.frame();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // A frame that made pictures and then let go of some ends with fewer than it made.
        (art::blendedGroundPictures() < keptBefore ? s.trimFrames : s.frames).push_back(took);
        s.keptMost = std::max(s.keptMost, art::blendedGroundPictures());
        ++s.strokes;
    }
    return s;
}

// The time of one trim between frames as a painting session meets it: the cap's worth of
// pictures kept and as many more made since, down to seven eighths of the cap.
double oneTrimSeconds() {
    const game::TileAssets& assets = game::tileAssets();
    std::array<engine::CellLayer, game::tileLayerCount> owned;
    game::LevelLayers layers{};
    for (int i = 0; i < game::tileLayerCount; ++i) layers[i] = &owned[i];
    game::linkLevelLooks(layers);
    engine::CellLayer& ground = owned[static_cast<int>(game::TileLayer::ground)];
    std::mt19937 rng(5);
    const int codes[] = {72, 11, 64, 65, 12, 10, 14, 73, 8, 16};
    for (int y = 600; art::blendedGroundPictures() < 2 * art::blendedGroundPictureCap; y += 3) {
        for (int x = -300; x < 300; ++x) ground.set({x, y, 0}, assets.loadEntry(codes[rng() % std::size(codes)])->tile);
        for (int x = -300; x < 300; ++x)
            if (const engine::TileAsset* t = ground.get({x, y, 0})) (void)engine::cellLook(*t, ground, {x, y, 0});
    }
    const auto t0 = std::chrono::steady_clock::now();
    art::trimBlendedGroundPictures(art::blendedGroundPictureCap - art::blendedGroundPictureCap / 8);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
    engine::Log::setEchoToStderr(false);
    if (const char* cap = std::getenv("TG_BENCH_BLEND_CAP"))
        art::setBlendedGroundPictureCap(static_cast<std::size_t>(std::strtoull(cap, nullptr, 10)));
    for (const char* name : {"garden", "lava", "cliffs"}) {
        const std::size_t before = art::blendedGroundPictures();
        if (!drawShowcase(name)) {
            std::printf("M1: not measured (no showcase level %s)\n", name);
            return 1;
        }
        std::printf("M1 showcase %s: %zu blended pictures\n", name, art::blendedGroundPictures() - before);
    }
    const Held baseline = atlasHeld();
    const Session session = paintSession(2000);
    const Held after = atlasHeld();
    const double ratio = after.bytes / baseline.bytes;
    std::printf("M1 atlas after painting/after showcases: %.3f (target <= 2.5)\n", ratio);
    std::printf("   (%.1f MB against %.1f MB)\n", after.bytes / 1e6, baseline.bytes / 1e6);
    std::printf("   atlas sprites %d against %d; blended pictures kept at most %zu, now %zu; %d strokes\n",
                after.sprites, baseline.sprites, session.keptMost, art::blendedGroundPictures(), session.strokes);
    std::printf("   a renderer's atlas texture: %.1f MB\n", atlasTextureBytes() / 1e6);
    std::printf(
        "M1 frames that let go of pictures: %zu, median %.2f ms; other painting frames median %.2f ms, "
        "p95 %.2f ms\n",
        session.trimFrames.size(), percentile(session.trimFrames, 0.5) * 1e3, percentile(session.frames, 0.5) * 1e3,
        percentile(session.frames, 0.95) * 1e3);
    std::printf("M1 one trim of %zu pictures to %zu: %.3f ms\n", 2 * art::blendedGroundPictureCap,
                art::blendedGroundPictureCap - art::blendedGroundPictureCap / 8, oneTrimSeconds() * 1e3);
    return 0;
}

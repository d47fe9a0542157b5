// A software renderer on a memory surface plus a headless scene host, so tests draw real
// scenes and read back the pixels without a display.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "support/TestHost.h"

namespace render_test {

// A solid square picture in the shared atlas.
inline engine::SpriteId solidSprite(int r, int g, int b, int size = 32) {
    return engine::SpriteAtlas::shared().add(engine::Image(size, size, engine::packRgba(r, g, b)), "test solid");
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int width = 540, height = 960;

    RenderFixture() : host(testing_support::HostOptions{.width = width, .height = height, .registerGame = false}) {}
    // A host of other options (the game's own scenes registered, say) on the same screen.
    explicit RenderFixture(testing_support::HostOptions options) : host(options) {}

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        device = std::make_unique<engine::RenderDevice>(sdl);
        renderer = std::make_unique<engine::SceneRenderer>(*device);
    }
    void TearDown() override {
        renderer.reset();
        device.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    // A scene with a camera at (cx, cy) showing `size` world units above and below.
    void loadScene(float cx, float cy, float size, std::function<void(engine::Scene&)> fill = {}) {
        host.registerScene(1, [=](engine::Scene& s) {
            engine::SceneObject& cam = s.createObject("Main Camera");
            cam.setPosition({cx, cy, -10});
            auto& c = cam.addComponent<engine::Camera>();
            c.orthographicSize = size;
            c.background = {0, 0, 0, 1};
            if (fill) fill(s);
        });
        host.load(1);
    }
    engine::CellLayer& addLayer(const char* name, int sortOrder) {
        engine::SceneObject& o = host.scene().createObject(name);
        auto& l = o.addComponent<engine::CellLayer>();
        l.sortOrder = sortOrder;
        return l;
    }
    engine::Camera& camera() { return *host.scene().findComponent<engine::Camera>(); }

    void draw() {
        renderer->render(host.scene(), host.rt(), width, height);
        SDL_RenderFlush(sdl);
    }
    // The colour at screen pixel (x, y), bottom-left origin like the game's screen points.
    SDL_Color pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + (height - 1 - y) * surface->pitch;
        Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    testing_support::TestHost host;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

inline bool near(SDL_Color c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

}  // namespace render_test

// A phone-sized software surface with the game's own renderer on it, for the benchmarks that
// draw real scenes without a window. A bench's world derives from it, opens the screen once its
// scene is loaded and closes it before its runtime goes (the renderer's caches name the
// scene's layers), so the order of the two is the bench's to keep.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace bench {

struct SoftwareScreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;

    void openScreen(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<engine::RenderDevice>(sdl);
        renderer = std::make_unique<engine::SceneRenderer>(*device);
    }
    // The renderer first, then its device, the SDL renderer and the surface; a second call
    // does nothing.
    void closeScreen() {
        renderer.reset();
        device.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
    }
    ~SoftwareScreen() { closeScreen(); }
};

}  // namespace bench

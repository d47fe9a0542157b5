#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"

namespace engine {

bool writeOffscreenScreenshot(Scene* scene, const Runtime& runtime, const std::string& path) {
    const int w = runtime.input.screenWidth(), h = runtime.input.screenHeight();
    auto fail = [&](const std::string& why) {
        Log::error("screenshot " + path + " not written: " + why);
        return false;
    };
    if (w <= 0 || h <= 0) return fail("the screen is " + std::to_string(w) + " x " + std::to_string(h));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(std::string("no memory for the picture: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail(std::string("no software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    {
        RenderDevice device(renderer);
        SceneRenderer sceneRenderer(device);
        if (scene) sceneRenderer.render(*scene, runtime, w, h);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    // Written crash-safely like every file the game keeps: a pipe or a device at the path is
    // replaced, never waited on, and a cut-off run leaves no half picture.
    std::string why;
    const bool ok = writePng(path, surface, &why);
    SDL_FreeSurface(surface);
    if (!ok) return fail(why);
    return true;
}

}  // namespace engine

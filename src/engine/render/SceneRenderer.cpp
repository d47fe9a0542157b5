#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/Sky.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {

bool isMoved(const CellLayer& l) { return l.drawShift.x != 0 || l.drawShift.y != 0; }

// Tells scenes apart even when a new one is built where an old one was freed, so chunk
// pictures of a finished scene are never shown in the next.
class RenderedScene : public SceneService {
public:
    explicit RenderedScene(Scene&) : id(++counter) {}
    const std::uint64_t id;

private:
    static inline std::atomic<std::uint64_t> counter{0};
};

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device), chunks_(device) {}

void SceneRenderer::render(Scene& scene, const Runtime& runtime, int width, int height) {
    const std::uint64_t id = scene.service<RenderedScene>().id;
    if (id != sceneId_) {
        chunks_.clear();
        sceneId_ = id;
        uiPrepared_ = false;
    }
    device_.resetDrawCalls();
    device_.syncAtlas();
    stats_ = {};
    const std::size_t linesBefore = device_.fonts().linesMade();
    chunks_.beginFrame(runtime.time.time());

    // An opaque panel over the whole screen (the pause menu) hides the world and the UI
    // under it: no camera draws, and the canvases start at the panel.
    const SceneObject* cover = screenCover(scene, static_cast<float>(width), static_cast<float>(height));
    stats_.worldHidden = cover != nullptr;
    if (stats_.worldHidden) {
        // Under a cover (the black panel a level starts behind) the pictures of every view
        // the world may be seen through are made, so the first frame of each costs no more
        // than any other: the play camera's and the draw camera's, shown or not yet.
        for (const Camera* c : scene.findComponents<Camera>())
            if (c->isEnabled()) buildView(scene, *c, height);
    } else {
        std::vector<Camera*> cameras;
        for (Camera* c : scene.findComponents<Camera>())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (const Camera* c : cameras) drawCamera(scene, *c, height);
        stats_.cameras = static_cast<int>(cameras.size());
    }

    SDL_RenderSetClipRect(device_.sdl(), nullptr);
    {
        SdlPainter painter(device_, height);
        // The first time a cover hides the scene (the black panel a level starts behind), the
        // text of every panel, palette and menu is made as well, shown or not yet, so the
        // first frame of draw mode or of a menu makes none.
        if (stats_.worldHidden && !uiPrepared_) {
            ui::prepareCanvases(scene, painter);
            uiPrepared_ = stats_.uiPrepared = true;
        }
        ui::drawCanvases(scene, painter, cover);
    }
    SDL_RenderSetClipRect(device_.sdl(), nullptr);
    chunks_.endFrame();
    stats_.tiles = chunks_.stats();
    stats_.drawCalls = device_.drawCalls();
    stats_.textLinesMade = static_cast<int>(device_.fonts().linesMade() - linesBefore);
}

std::vector<const CellLayer*> SceneRenderer::layersOf(Scene& scene, bool moved) {
    std::vector<const CellLayer*> layers;
    for (CellLayer* l : scene.findComponents<CellLayer>())
        if (l->isActiveAndEnabled() && isMoved(*l) == moved) layers.push_back(l);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const CellLayer* a, const CellLayer* b) { return a->sortOrder < b->sortOrder; });
    return layers;
}

ViewMapping SceneRenderer::mappingOf(const Camera& camera, int height) {
    const Rect px = camera.pixelRect();
    const Vec3 pos = camera.object().position();
    ViewMapping map;
    map.worldCentre = {pos.x, pos.y};
    map.screenCentre = {px.x + px.w / 2, static_cast<float>(height) - (px.y + px.h / 2)};
    map.pixelsPerUnit = camera.pixelsPerUnit();
    return map;
}

void SceneRenderer::buildView(Scene& scene, const Camera& camera, int height) {
    const Rect px = camera.pixelRect();
    if (px.w <= 0 || px.h <= 0) return;
    // The layers drawn away from their cells are near enough the same chunks.
    for (bool moved : {false, true}) {
        chunks_.prepareLayers(layersOf(scene, moved), camera.worldView());
        chunks_.buildPrepared(mappingOf(camera, height));
    }
}

void SceneRenderer::drawCamera(Scene& scene, const Camera& camera, int height) {
    const Rect px = camera.pixelRect();
    const int x0 = static_cast<int>(std::lround(px.x)), x1 = static_cast<int>(std::lround(px.x + px.w));
    const int yTop = static_cast<int>(std::lround(height - (px.y + px.h)));
    const int yBottom = static_cast<int>(std::lround(height - px.y));
    if (x1 <= x0 || yBottom <= yTop) return;
    const SDL_Rect viewport{x0, yTop, x1 - x0, yBottom - yTop};
    SDL_Renderer* r = device_.sdl();
    SDL_RenderSetClipRect(r, &viewport);

    const ViewMapping map = mappingOf(camera, height);
    const Rect view = camera.worldView();

    std::vector<const CellLayer*> layers, moved;
    for (CellLayer* l : scene.findComponents<CellLayer>())
        if (l->isActiveAndEnabled()) (isMoved(*l) ? moved : layers).push_back(l);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const CellLayer* a, const CellLayer* b) { return a->sortOrder < b->sortOrder; });
    const bool tilesCoverView = chunks_.prepareLayers(layers, view);

    if (camera.clearBackground) {
        // The sky is costly on a software renderer; under tiles that hide all of it, the
        // plain background (which shows nowhere either) stands in.
        if (scene.findService<Sky>() && !tilesCoverView) {
            drawSky(scene, viewport);
            ++stats_.skies;
        } else {
            // Opaque: a software renderer copies the colour rather than blending it in.
            const SDL_Color c = RenderDevice::toSdl(camera.background);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(r, &viewport);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            device_.countDraw();
        }
    }
    chunks_.drawPrepared(map);
    drawMovedLayers(moved, map, view);

    drawSprites(scene, camera, map, view);
    SDL_RenderSetClipRect(r, nullptr);
}

void SceneRenderer::drawMovedLayers(std::vector<const CellLayer*>& moved, const ViewMapping& map, Rect view) {
    if (moved.empty()) return;
    auto shiftKey = [](const CellLayer* l) { return std::pair{l->drawShift.x, l->drawShift.y}; };
    std::stable_sort(moved.begin(), moved.end(), [&](const CellLayer* a, const CellLayer* b) {
        return shiftKey(a) != shiftKey(b) ? shiftKey(a) < shiftKey(b) : a->sortOrder < b->sortOrder;
    });
    // Layers moved alike are drawn together, as if the view stood the shift the other way.
    for (std::size_t begin = 0; begin < moved.size();) {
        std::size_t end = begin + 1;
        while (end < moved.size() && shiftKey(moved[end]) == shiftKey(moved[begin])) ++end;
        const Vec2 shift{static_cast<float>(moved[begin]->drawShift.x), static_cast<float>(moved[begin]->drawShift.y)};
        const std::vector<const CellLayer*> group(moved.begin() + static_cast<std::ptrdiff_t>(begin),
                                                  moved.begin() + static_cast<std::ptrdiff_t>(end));
        ViewMapping shifted = map;
        shifted.worldCentre = map.worldCentre - shift;
        chunks_.prepareLayers(group, {view.x - shift.x, view.y - shift.y, view.w, view.h});
        chunks_.drawPrepared(shifted);
        begin = end;
    }
}

void SceneRenderer::drawSky(Scene& scene, const SDL_Rect& vp) {
    const Sky& sky = *scene.findService<Sky>();
    // The quad is exactly the viewport and the picture turns under it: its corners look up
    // points of the sky picture turned about the picture's centre. Geometry reaching far
    // outside the target trips SDL's software rasteriser, so none is drawn there.
    const AtlasUv uv = device_.uv(sky.picture());
    const float a = sky.rotationDegrees() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float cu = (uv.u0 + uv.u1) / 2, cv = (uv.v0 + uv.v1) / 2;
    // Scale so the turned viewport's corners stay inside the picture at every angle.
    const float diag = std::hypot(static_cast<float>(vp.w), static_cast<float>(vp.h));
    const float su = (uv.u1 - uv.u0) / diag, sv = (uv.v1 - uv.v0) / diag;
    auto vertex = [&](float dx, float dy) {
        // Screen y grows downwards, so a positive angle turns the sky counter-clockwise.
        const float rx = dx * c - dy * s, ry = dx * s + dy * c;
        return SDL_Vertex{{vp.x + vp.w / 2.0f + dx, vp.y + vp.h / 2.0f + dy},
                          RenderDevice::toSdl(sky.tint),
                          {cu + rx * su, cv + ry * sv}};
    };
    const float hw = vp.w / 2.0f, hh = vp.h / 2.0f;
    const SDL_Vertex v[4] = {vertex(-hw, -hh), vertex(hw, -hh), vertex(hw, hh), vertex(-hw, hh)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(device_.sdl(), device_.atlasTexture(), v, 4, idx, 6);
    device_.countDraw();
}

void SceneRenderer::drawSprites(Scene& scene, const Camera&, const ViewMapping& map, Rect view) {
    std::vector<SpriteView*> sprites;
    for (SpriteView* s : scene.findComponents<SpriteView>())
        if (s->isActiveAndEnabled() && s->sprite != noSprite) sprites.push_back(s);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteView* a, const SpriteView* b) { return a->order < b->order; });
    for (const SpriteView* s : sprites) {
        const Rect w = s->worldRect();
        if (w.x > view.x + view.w || w.x + w.w < view.x || w.y > view.y + view.h || w.y + w.h < view.y) continue;
        // Far out, the smoothed copy keeps a small avatar a clean round figure.
        const int onScreen = static_cast<int>(std::ceil(std::max(w.w, w.h) * map.pixelsPerUnit));
        const SpriteId picture = SpriteAtlas::shared().reduced(s->sprite, onScreen);
        batch_.add(map.sdlX(w.x), map.sdlY(w.y + w.h), map.sdlX(w.x + w.w), map.sdlY(w.y), device_.uv(picture),
                   RenderDevice::toSdl(s->color));
    }
    batch_.flush(device_, device_.atlasTexture());
}

}  // namespace engine

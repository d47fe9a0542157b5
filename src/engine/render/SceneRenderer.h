// Draws a scene: for each active camera in ascending depth, into its viewport, the sky, the
// tile layers by sort order, the layers drawn moved (CellLayer::drawShift) over them, then the
// sprites; then the UI canvases over everything.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TileChunkCache.h"

namespace engine {

class Camera;
class Runtime;
class Scene;
class CellLayer;

class SceneRenderer {
public:
    explicit SceneRenderer(RenderDevice& device);

    // Draws into the device's current target, which is `width` x `height` pixels (the
    // screen size the scene's input reports).
    void render(Scene& scene, const Runtime& runtime, int width, int height);
    // Forgets every cached chunk picture (the renderer lost its textures).
    void invalidate() { chunks_.clear(); }

    TileChunkCache& chunks() { return chunks_; }
    RenderDevice& device() { return device_; }
    struct Stats {
        int drawCalls = 0;
        int cameras = 0;           // cameras that drew the world
        int skies = 0;             // cameras that drew the sky (the others' tiles hid it)
        bool worldHidden = false;  // an opaque panel covered the screen; no camera drew
        bool uiPrepared = false;   // this frame made the UI's text pictures, shown or hidden
        int textLinesMade = 0;     // lines of text rendered anew this frame
        TileChunkCache::Stats tiles;
    };
    const Stats& stats() const { return stats_; }

private:
    void drawCamera(Scene& scene, const Camera& camera, int height);
    // The layers drawn away from their cells, over the others (see CellLayer::drawShift).
    void drawMovedLayers(std::vector<const CellLayer*>& moved, const ViewMapping& map, Rect view);
    // Makes the chunk pictures `camera` will show, drawing nothing.
    void buildView(Scene& scene, const Camera& camera, int height);
    // The scene's active layers by sort order: those drawn in their cells, or the moved ones.
    static std::vector<const CellLayer*> layersOf(Scene& scene, bool moved);
    static ViewMapping mappingOf(const Camera& camera, int height);
    void drawSky(Scene& scene, const SDL_Rect& viewport);
    void drawSprites(Scene& scene, const Camera& camera, const ViewMapping& map, Rect view);

    RenderDevice& device_;
    TileChunkCache chunks_;
    QuadBatch batch_;
    std::uint64_t sceneId_ = 0;
    // The scene's UI has been made ready under a cover (once a scene).
    bool uiPrepared_ = false;
    Stats stats_;
};

}  // namespace engine

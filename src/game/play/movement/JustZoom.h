// Two-finger pinch zoom of one camera: spreading the fingers zooms in, pinching them
// together zooms out, always within the camera's zoom limits.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Input;
}  // namespace engine

namespace game {

class JustZoom : public engine::Component {
public:
    static constexpr float defaultZoomOutMin = 1.0f;
    static constexpr float defaultZoomOutMax = 100.0f;

    engine::Camera* baseCamera = nullptr;
    float zoomOutMin = defaultZoomOutMin;
    float zoomOutMax = defaultZoomOutMax;
    float zoomPower = 0.01f;

    void update() override;
    void zoom(float increment);

    // How far the two fingers of a pinch moved apart this frame, in screen pixels (negative
    // when they moved together); 0 unless exactly two fingers are down. Shared with PanZoom.
    static float pinchSpread(const engine::Input& input);
    // The camera size after a zoom step, never outside [minSize, maxSize].
    static float zoomedSize(float size, float increment, float minSize, float maxSize);
    // One zoom step of a camera, if there is one, within the given limits. Shared with PanZoom.
    static void zoomCamera(engine::Camera* camera, float increment, float minSize, float maxSize);
    // Zoom steps of a camera from keys or a pad: each makes the view `factor` times smaller
    // (steps > 0) or larger (steps < 0), within the limits of the pinch on the camera's object,
    // or a pinch's defaults when it has none.
    static void zoomCameraBySteps(engine::Camera* camera, int steps, float factor);
};

}  // namespace game

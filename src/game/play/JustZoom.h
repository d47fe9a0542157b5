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
    engine::Camera* baseCamera = nullptr;
    float zoomOutMin = 1.0f;
    float zoomOutMax = 100.0f;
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
};

}  // namespace game

/*
 * Turns a pinch or a count of zoom steps into an increment that is subtracted from a camera's
 * orthographic size, so a positive increment zooms in. Both ways end in zoomedSize, which holds
 * the limits.
 */
#include "game/play/movement/JustZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace game {

float JustZoom::pinchSpread(const engine::Input& input) {
    if (input.touchCount() != 2) return 0;
    const engine::Touch& a = input.touches()[0];
    const engine::Touch& b = input.touches()[1];
    const float now = (a.position - b.position).length();
    // Taking each finger's movement off its position gives where it was before: fingers now at x
    // 100 and 300 that moved by -10 and +10 were 180 apart and are 200 apart now, so the spread is
    // 20.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    return now - before;
}

float JustZoom::zoomedSize(float size, float increment, float minSize, float maxSize) {
    // A size that is not a number would stick forever: treat it as the nearest limit.
    float next = size - increment;
    if (!std::isfinite(next)) next = std::isnan(next) ? minSize : (next > 0 ? maxSize : minSize);
    // std::clamp needs a low limit no higher than the high one; if maxSize is below minSize,
    // minSize wins.
    return std::clamp(next, minSize, std::max(minSize, maxSize));
}

void JustZoom::update() {
    if (input().touchCount() != 2) return;
    zoom(pinchSpread(input()) * zoomPower);
}

void JustZoom::zoomCamera(engine::Camera* camera, float increment, float minSize, float maxSize) {
    if (camera) camera->orthographicSize = zoomedSize(camera->orthographicSize, increment, minSize, maxSize);
}

void JustZoom::zoomCameraBySteps(engine::Camera* camera, int steps, float factor) {
    if (!camera || steps == 0) return;
    const float size = camera->orthographicSize;
    // Two steps at factor 2 take a size of 8 to 2, which goes on as an increment of 6.
    const float next = size * std::pow(factor, static_cast<float>(-steps));
    const JustZoom* pinch = camera->object().getComponent<JustZoom>();
    zoomCamera(camera, size - next, pinch ? pinch->zoomOutMin : defaultZoomOutMin,
               pinch ? pinch->zoomOutMax : defaultZoomOutMax);
}

void JustZoom::zoom(float increment) { zoomCamera(baseCamera, increment, zoomOutMin, zoomOutMax); }

}  // namespace game

/*
 * Converts between screen pixels and world units for an orthographic view, and picks the camera
 * under a screen point. The conversions start from the viewport's pixel rectangle, taken from the
 * current screen size on every call, so a resize needs no notice.
 */
#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(input().screenWidth());
    const float h = static_cast<float>(input().screenHeight());
    return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

// The full height shows twice orthographicSize: size 5 in 720 pixels gives 72 pixels a unit.
float Camera::pixelsPerUnit() const {
    Rect r = pixelRect();
    return orthographicSize > 0 ? r.h / (2 * orthographicSize) : 1.0f;
}

// At 72 pixels a unit, a point 360 pixels right of the viewport's centre lies 5 units right of the
// camera.
Vec3 Camera::screenToWorld(Vec3 p) const {
    const Rect r = pixelRect();
    const Vec3 c = object().position();
    const float ppu = pixelsPerUnit();
    const Vec2 centre = r.center();
    return {c.x + (p.x - centre.x) / ppu, c.y + (p.y - centre.y) / ppu, c.z + p.z};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    const Rect r = pixelRect();
    const Vec3 c = object().position();
    const float ppu = pixelsPerUnit();
    const Vec2 centre = r.center();
    return {centre.x + (w.x - c.x) * ppu, centre.y + (w.y - c.y) * ppu};
}

Rect Camera::worldView() const {
    const Vec3 c = object().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

// Scale does not depend on position, so one shift is exact. For a zoom, orthographicSize must
// already be changed.
void Camera::bringUnder(Vec3 world, Vec2 screenPoint) {
    const Vec3 now = screenToWorld({screenPoint.x, screenPoint.y, 0});
    const Vec3 at = object().position();
    object().setPosition({at.x + world.x - now.x, at.y + world.y - now.y, at.z});
}

Camera* Camera::frontmostAt(const Scene& scene, Vec2 p) {
    Camera* front = nullptr;
    for (Camera* c : scene.findComponents<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        const Rect r = c->pixelRect();
        // Right and top edges are excluded, so viewports side by side never share a point.
        const bool inside = p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
        // Cameras draw in ascending depth, in scene order among equals: a later one is on top.
        if (inside && (!front || c->depth >= front->depth)) front = c;
    }
    return front;
}

}  // namespace engine

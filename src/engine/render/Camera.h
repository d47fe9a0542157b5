// An orthographic camera on a scene object: it shows `orthographicSize` world units from
// its centre to the top and bottom of its viewport, and as many as the viewport's aspect
// gives to each side. The camera stands at its object's position (z = -10 in the game).
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    float orthographicSize = 5;
    // Normalised rectangle of the screen (0..1, bottom-left origin) the camera draws into.
    Rect viewport{0, 0, 1, 1};
    // Cameras draw in ascending depth.
    int depth = 0;
    Color background{0.1f, 0.12f, 0.15f, 1};
    bool clearBackground = true;

    // The viewport in screen pixels.
    Rect pixelRect() const;
    float aspect() const;
    // A screen point (pixels, bottom-left origin; z is a depth from the camera) to the world.
    Vec3 screenToWorld(Vec3 screenPoint) const;
    Vec2 worldToScreen(Vec3 worldPoint) const;
    // World-space rectangle the camera sees.
    Rect worldView() const;
    // Pixels per world unit.
    float pixelsPerUnit() const;
    // Moves the camera (its object) in the plane so `world` shows at `screenPoint`: a view
    // dragged by the pointer, or zoomed at it.
    void bringUnder(Vec3 world, Vec2 screenPoint);

    // The active camera whose picture the player sees at a screen point: of those whose
    // viewport holds it, the one drawn last (highest depth, then the later in the scene).
    static Camera* frontmostAt(const Scene& scene, Vec2 screenPoint);
};

}  // namespace engine

// Paints every canvas of a scene: in tree order, so later siblings cover earlier ones; hidden
// objects and everything under them are skipped. Overlay rectangles (open dropdown lists)
// come last. The renderer calls this after the cameras have drawn the world.
#pragma once

namespace engine {
class Painter;
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// With `from`, drawing starts at that object: everything drawn before it lies under it.
void drawCanvases(engine::Scene& scene, engine::Painter& painter, const engine::SceneObject* from = nullptr);

// Asks every visual of every canvas, shown or hidden, to make ready what its drawing will need
// (the pictures of its text), drawing nothing: done under a cover, so that the first frame a
// panel, a palette or a menu is shown costs no more than the next.
void prepareCanvases(engine::Scene& scene, engine::Painter& painter);

// The last object drawn whose picture hides the whole screen of `width` x `height` pixels (an
// opaque full-screen panel such as the pause menu), or null: the world and everything the
// canvases draw before it cannot be seen.
const engine::SceneObject* screenCover(engine::Scene& scene, float width, float height);

}  // namespace engine::ui

namespace engine {
using ui::drawCanvases;
using ui::prepareCanvases;
using ui::screenCover;
}  // namespace engine

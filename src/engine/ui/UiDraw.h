// Paints every canvas of a scene: in tree order, so later siblings cover earlier ones; hidden
// objects and everything under them are skipped. Overlay rectangles (open dropdown lists)
// come last. The renderer calls this after the cameras have drawn the world.
#pragma once

namespace engine {
class Painter;
class Scene;
}  // namespace engine

namespace engine::ui {

void drawCanvases(engine::Scene& scene, engine::Painter& painter);

}  // namespace engine::ui

namespace engine {
using ui::drawCanvases;
}

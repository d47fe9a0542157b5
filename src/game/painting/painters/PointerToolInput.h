// The single player's tool input: the primary pointer (the first finger, or the left mouse
// button) through the draw camera, turned into cells as the player's painter turns it.
#pragma once

#include "game/painting/painters/ToolInput.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class PointerToolInput : public ToolInput {
public:
    PointerToolInput(engine::Scene& scene, engine::Camera& camera) : scene_(scene), camera_(camera) {}

    ToolPointerFrame read() override;
    engine::CellCoord viewCentre() const override;
    void reset() override { held_ = false; }

private:
    engine::CellCoord cellUnderPointer() const;
    bool overUi() const;

    engine::Scene& scene_;
    engine::Camera& camera_;
    bool held_ = false;
    engine::CellCoord last_{};
};

}  // namespace game

// A shared-screen player's tool input: the first of the player's fingers to land in their own
// half while they draw (the mouse counts as a finger), through the player's camera. Further
// fingers of the player are left to the painter and the pinch; the tools follow the first one
// until it lifts. Over the other player's half the drag waits.
#pragma once

#include <functional>
#include <optional>

#include "game/painting/painters/ToolInput.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class TouchToolInput : public ToolInput {
public:
    // `drawing` says whether the player draws now; a finger lands for the tools only then.
    TouchToolInput(engine::Scene& scene, engine::Camera& camera, SharedPlayer player, std::function<bool()> drawing)
        : scene_(scene), camera_(camera), player_(player), drawing_(std::move(drawing)) {}

    ToolPointerFrame read() override;
    engine::CellCoord viewCentre() const override;
    void reset() override { finger_.reset(); }

private:
    engine::CellCoord cellAt(engine::Vec2 screen) const;
    bool firstFingerOverUi() const;

    engine::Scene& scene_;
    engine::Camera& camera_;
    SharedPlayer player_;
    std::function<bool()> drawing_;
    std::optional<int> finger_;
    engine::CellCoord last_{};
};

}  // namespace game

// Shows the name of a more-tiles picture while the player holds it, pressed or dragged: the
// pictures carry no text, and some look alike at their size.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace game {

struct TileInfoAsset;

class TileNameWhilePressed : public engine::Component,
                             public engine::ui::HandlesPointerDown,
                             public engine::ui::HandlesPointerUp {
public:
    const TileInfoAsset* tile = nullptr;
    // The name tag the panel shares among its pictures, and its label.
    engine::SceneObject* nameTag = nullptr;
    engine::ui::Text* nameLabel = nullptr;

    void onPointerDown(engine::ui::PointerEvent& event) override;
    void onPointerUp(engine::ui::PointerEvent& event) override;
    void onDisable() override;

private:
    bool showing_ = false;
};

}  // namespace game

// Shows the name of a more-tiles picture while the player holds it, pressed or dragged: the
// pictures carry no text, and some look alike at their size. The name tag stands just above
// the held picture, where the finger does not cover it, and follows it while it is dragged;
// where that would cover one of `keepClear` (the page number) or leave the screen it stands
// beside the picture instead, or else below it.
#pragma once

#include <vector>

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
    // What the tag must never cover while shown (the ones shown at the time count).
    std::vector<engine::SceneObject*> keepClear;
    // Between the picture and the tag, in canvas units.
    float gap = 12;

    void update() override;
    void onPointerDown(engine::ui::PointerEvent& event) override;
    void onPointerUp(engine::ui::PointerEvent& event) override;
    void onDisable() override;

private:
    void placeTag();

    bool showing_ = false;
};

}  // namespace game

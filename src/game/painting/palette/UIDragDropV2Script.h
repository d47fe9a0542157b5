// A tile picture of the more-tiles panel that the player drags onto a palette slot. While it
// is dragged it turns half transparent and lets touches through, so the slot under the finger
// gets the drop; afterwards it jumps back home and the panel looks as before.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Canvas;
class PanelGroup;
class RectLayout;
}  // namespace engine::ui

namespace game {

struct TileInfoAsset;

class UIDragDropV2Script : public engine::Component,
                           public engine::ui::HandlesPointerDown,
                           public engine::ui::HandlesBeginDrag,
                           public engine::ui::HandlesDrag,
                           public engine::ui::HandlesEndDrag {
public:
    const TileInfoAsset* tileSO = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    // Found on the picture's own object.
    engine::ui::PanelGroup* canvasGroup = nullptr;
    // The picture's home: its anchored position is where the picture returns after a drag.
    engine::SceneObject* forShowMoreTilesImage = nullptr;
    engine::ui::RectLayout* rectTransform = nullptr;

    void awake() override;

    void onPointerDown(engine::ui::PointerEvent& event) override;
    void onBeginDrag(engine::ui::PointerEvent& event) override;
    void onDrag(engine::ui::PointerEvent& event) override;
    void onEndDrag(engine::ui::PointerEvent& event) override;

    static constexpr float draggedAlpha = 0.6f;
};

}  // namespace game

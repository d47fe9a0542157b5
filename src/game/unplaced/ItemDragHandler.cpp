/*
 * Moves a dragged element by correcting its anchored position on each drag event, then sets that
 * position to zero when the drag ends.
 */
#include "game/unplaced/ItemDragHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace game {

void ItemDragHandler::onDrag(engine::ui::PointerEvent& event) {
    auto* rect = object().getComponent<engine::ui::RectLayout>();
    engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    // Puts the element's pivot right under the pointer, however it is anchored.
    const engine::Vec2 target = canvas->screenToCanvas(event.position);
    const engine::Rect now = rect->rect();
    // The pivot is a fraction of the rectangle: x 100, width 40 and pivot 0.5 give 120, so a
    // target of 150 shifts the element by 30.
    const engine::Vec2 pivotNow{now.x + rect->pivot.x * now.w, now.y + rect->pivot.y * now.h};
    rect->anchoredPosition = rect->anchoredPosition + (target - pivotNow);
}

void ItemDragHandler::onEndDrag(engine::ui::PointerEvent&) {
    if (auto* rect = object().getComponent<engine::ui::RectLayout>()) rect->anchoredPosition = {0, 0};
}

}  // namespace game

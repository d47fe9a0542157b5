/*
 * Snaps an item dropped on this slot to the slot's own anchored position; without a drag target,
 * or a RectTransform on both sides, nothing moves.
 */
#include "game/painting/ItemSlotDropIntoInventory.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ItemSlotDropIntoInventory::onDrop(engine::ui::PointerEvent& event) {
    engine::Log::info("On drop");
    if (!event.dragTarget) return;
    auto* item = event.dragTarget->getComponent<engine::ui::RectTransform>();
    auto* slot = object().getComponent<engine::ui::RectTransform>();
    if (item && slot) item->anchoredPosition = slot->anchoredPosition;
}

}  // namespace game

/*
 * Gives the dragged item the slot's anchoredPosition. The value is copied unconverted, so it suits
 * items laid out against the same parent and anchors as the slot.
 */
#include "game/unplaced/ItemSlotDropIntoInventory.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace game {

void ItemSlotDropIntoInventory::onDrop(engine::ui::PointerEvent& event) {
    engine::Log::info("On drop");
    if (!event.dragTarget) return;
    auto* item = event.dragTarget->getComponent<engine::ui::RectLayout>();
    auto* slot = object().getComponent<engine::ui::RectLayout>();
    if (item && slot) item->anchoredPosition = slot->anchoredPosition;
}

}  // namespace game

// An inventory slot that an item can be dropped into: the item moves onto the slot.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace game {

class ItemSlotDropIntoInventory : public engine::Component, public engine::ui::HandlesDrop {
public:
    void onDrop(engine::ui::PointerEvent& event) override;
};

}  // namespace game

/*
 * Raises the focus flag, then selects the slot's button if one is set.
 */
#include "game/unplaced/StoreItemSlotButton.h"

#include "engine/ui/Button.h"

namespace game {

void StoreItemSlotButton::OnFocused() {
    isFocus = true;
    if (storeItemSlotButton) storeItemSlotButton->select();
}

}  // namespace game

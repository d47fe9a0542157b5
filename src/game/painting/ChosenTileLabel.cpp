/*
 * Keeps the label showing the name of the tile in the selected slot, or empty text without one.
 */
#include "game/painting/ChosenTileLabel.h"

#include "engine/ui/Text.h"
#include "game/painting/InventoryUIButton.h"
#include "game/painting/WhichTileSlotToPickScript.h"
#include "game/world/TileNames.h"

namespace game {

void ChosenTileLabel::update() {
    if (!focus || !label) return;
    const TileInfoAsset* chosen = focus->selectedButton ? focus->selectedButton->tileInSlot : nullptr;
    // Skips unchanged choices; named_ lets the first write through even when both are null.
    if (named_ && chosen == shown_) return;
    label->text = chosen ? tileChoiceDisplayName(*chosen) : "";
    shown_ = chosen;
    named_ = true;
}

}  // namespace game

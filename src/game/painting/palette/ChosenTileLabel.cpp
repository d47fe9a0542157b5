/*
 * Polls the focus keeper's chosen slot each frame and rewrites the label only when that slot's
 * tile choice differs from the one last named.
 */
#include "game/painting/palette/ChosenTileLabel.h"

#include "engine/ui/Text.h"
#include "game/painting/palette/PaletteFocusKeeper.h"
#include "game/painting/palette/TileSlotButton.h"
#include "game/world/TileNames.h"

namespace game {

void ChosenTileLabel::update() {
    if (!focus || !label) return;
    const TileSlotButton* slot = focus->chosenSlot();
    const TileInfoAsset* chosen = slot ? slot->tileInSlot : nullptr;
    // shown_ starts null, so without named_ a first pass with no choice would match it and leave
    // the label's initial text standing.
    if (named_ && chosen == shown_) return;
    label->text = chosen ? tileChoiceDisplayName(*chosen) : "";
    shown_ = chosen;
    named_ = true;
}

}  // namespace game

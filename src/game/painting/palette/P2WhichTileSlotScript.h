// The focus keeper of player 2's palette (see PaletteFocusKeeper): it takes only player 2's
// buttons.
#pragma once

#include "game/painting/palette/P2BrushSizeUIButton.h"
#include "game/painting/palette/P2InventoryUIButton.h"
#include "game/painting/palette/P2MoreTilesUIButton.h"
#include "game/painting/palette/PaletteFocusKeeper.h"

namespace game {

class P2WhichTileSlotScript : public PaletteFocusKeeper<P2InventoryUIButton, P2BrushSizeUIButton, P2MoreTilesUIButton> {
};

}  // namespace game

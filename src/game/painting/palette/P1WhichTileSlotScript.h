// The focus keeper of player 1's palette (see PaletteFocusKeeper): it takes only player 1's
// buttons.
#pragma once

#include "game/painting/palette/P1BrushSizeUIButton.h"
#include "game/painting/palette/P1InventoryUIButton.h"
#include "game/painting/palette/P1MoreTilesUIButton.h"
#include "game/painting/palette/PaletteFocusKeeper.h"

namespace game {

class P1WhichTileSlotScript : public PaletteFocusKeeper<P1InventoryUIButton, P1BrushSizeUIButton, P1MoreTilesUIButton> {
};

}  // namespace game

// The focus keeper of the single player's palette (see PaletteFocusKeeper).
#pragma once

#include "game/painting/BrushSizeUIButton.h"
#include "game/painting/InventoryUIButton.h"
#include "game/painting/MoreTilesUIButton.h"
#include "game/painting/PaletteFocusKeeper.h"

namespace game {

class WhichTileSlotToPickScript : public PaletteFocusKeeper<InventoryUIButton, BrushSizeUIButton, MoreTilesUIButton> {};

}  // namespace game

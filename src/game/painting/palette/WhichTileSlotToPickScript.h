// The focus keeper of the single player's palette (see PaletteFocusKeeper).
#pragma once

#include "game/painting/palette/BrushSizeUIButton.h"
#include "game/painting/palette/InventoryUIButton.h"
#include "game/painting/palette/MoreTilesUIButton.h"
#include "game/painting/palette/PaletteFocusKeeper.h"

namespace game {

class WhichTileSlotToPickScript : public PaletteFocusKeeper<InventoryUIButton, BrushSizeUIButton, MoreTilesUIButton> {};

}  // namespace game

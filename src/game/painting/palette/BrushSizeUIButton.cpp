/*
 * Copies the button's brush number into the single player's painter; without a painter it does
 * nothing.
 */
#include "game/painting/palette/BrushSizeUIButton.h"

#include "game/painting/painters/CreateTilesScript.h"

namespace game {

void BrushSizeUIButton::handSetting() const {
    if (createTilesScript) createTilesScript->brushSize = brushSizeNumber;
}

}  // namespace game

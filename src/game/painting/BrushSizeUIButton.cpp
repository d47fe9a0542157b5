/*
 * Copies the button's brush number into the single player's painter, if one is wired.
 */
#include "game/painting/BrushSizeUIButton.h"

#include "game/painting/CreateTilesScript.h"

namespace game {

void BrushSizeUIButton::handSetting() const {
    if (createTilesScript) createTilesScript->brushSize = brushSizeNumber;
}

}  // namespace game

/*
 * Hands the button's brush number to the shared painter for this button's own player.
 */
#include "game/painting/SharedBrushSizeButton.h"

#include "game/painting/SharedModeCreateTilesScript.h"

namespace game {

void SharedBrushSizeButton::handSetting() const {
    if (createTilesScript) createTilesScript->setPlayerBrush(player_, brushSizeNumber);
}

}  // namespace game

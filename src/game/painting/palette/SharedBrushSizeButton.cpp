/*
 * Passes the brush number together with the player fixed at construction, so the painter knows
 * whose brush changes.
 */
#include "game/painting/palette/SharedBrushSizeButton.h"

#include "game/painting/painters/SharedModeCreateTilesScript.h"

namespace game {

void SharedBrushSizeButton::handSetting() const {
    if (createTilesScript) createTilesScript->setPlayerBrush(player_, brushSizeNumber);
}

}  // namespace game

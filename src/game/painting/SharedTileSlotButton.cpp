/*
 * Passes the slot's tile and group on under this slot's player, if a painter is set.
 */
#include "game/painting/SharedTileSlotButton.h"

#include "game/painting/SharedModeCreateTilesScript.h"

namespace game {

void SharedTileSlotButton::handSetting() const {
    if (createTilesScript) createTilesScript->setPlayerTile(player_, whichTile, whichTilesLayer);
}

}  // namespace game

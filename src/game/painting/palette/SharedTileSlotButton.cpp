/*
 * Passes tile and placement group in one call, with the player fixed at construction telling the
 * painter whose they are.
 */
#include "game/painting/palette/SharedTileSlotButton.h"

#include "game/painting/painters/SharedModeCreateTilesScript.h"

namespace game {

void SharedTileSlotButton::handSetting() const {
    if (createTilesScript) createTilesScript->setPlayerTile(player_, whichTile, whichTilesLayer);
}

}  // namespace game

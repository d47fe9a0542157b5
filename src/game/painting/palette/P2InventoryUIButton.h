// A tile slot of player 2's palette (see SharedTileSlotButton).
#pragma once

#include "game/painting/palette/SharedTileSlotButton.h"

namespace game {

class P2InventoryUIButton : public SharedTileSlotButton {
public:
    P2InventoryUIButton() : SharedTileSlotButton(SharedPlayer::two) {}
};

}  // namespace game

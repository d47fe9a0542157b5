// A tile slot of player 1's palette (see SharedTileSlotButton).
#pragma once

#include "game/painting/palette/SharedTileSlotButton.h"

namespace game {

class P1InventoryUIButton : public SharedTileSlotButton {
public:
    P1InventoryUIButton() : SharedTileSlotButton(SharedPlayer::one) {}
};

}  // namespace game

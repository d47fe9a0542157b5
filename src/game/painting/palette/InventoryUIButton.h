// A tile slot of the single player's palette: while selected, the draw-mode painter paints its
// tile in its placement group.
#pragma once

#include "game/painting/palette/TileSlotButton.h"

namespace game {

class CreateTilesScript;

class InventoryUIButton : public TileSlotButton {
public:
    CreateTilesScript* createTilesScript = nullptr;

protected:
    void handSetting() const override;
};

}  // namespace game

// A tile slot of one player's palette in the shared-screen level: while selected, that
// player paints its tile in its placement group, and the other player's settings stay as
// they are.
#pragma once

#include "game/painting/palette/TileSlotButton.h"
#include "game/ui_input/SharedScreenInput.h"

namespace game {

class SharedModeCreateTilesScript;

class SharedTileSlotButton : public TileSlotButton {
public:
    SharedModeCreateTilesScript* createTilesScript = nullptr;

protected:
    explicit SharedTileSlotButton(SharedPlayer player) : player_(player) {}
    void handSetting() const override;

private:
    SharedPlayer player_;
};

}  // namespace game

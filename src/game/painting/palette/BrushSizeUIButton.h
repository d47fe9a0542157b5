// A brush-size button of the single player's palette.
#pragma once

#include "game/painting/palette/BrushSizeButton.h"

namespace game {

class CreateTilesScript;

class BrushSizeUIButton : public BrushSizeButton {
public:
    CreateTilesScript* createTilesScript = nullptr;

protected:
    void handSetting() const override;
};

}  // namespace game

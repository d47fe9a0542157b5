// A brush-size button of one player's palette in the shared-screen level: while selected,
// that player paints with its brush.
#pragma once

#include "game/painting/palette/BrushSizeButton.h"
#include "game/ui_input/SharedScreenInput.h"

namespace game {

class SharedModeCreateTilesScript;

class SharedBrushSizeButton : public BrushSizeButton {
public:
    SharedModeCreateTilesScript* createTilesScript = nullptr;

protected:
    explicit SharedBrushSizeButton(SharedPlayer player) : player_(player) {}
    void handSetting() const override;

private:
    SharedPlayer player_;
};

}  // namespace game

// A brush-size button of one player's palette in the shared-screen level: while selected,
// that player paints with its brush.
#pragma once

#include "game/painting/BrushSizeButton.h"
#include "game/painting/SharedScreenInput.h"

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

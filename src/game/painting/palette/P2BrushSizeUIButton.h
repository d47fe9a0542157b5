// A brush-size button of player 2's palette (see SharedBrushSizeButton).
#pragma once

#include "game/painting/palette/SharedBrushSizeButton.h"

namespace game {

class P2BrushSizeUIButton : public SharedBrushSizeButton {
public:
    P2BrushSizeUIButton() : SharedBrushSizeButton(SharedPlayer::two) {}
};

}  // namespace game

// A brush-size button of player 1's palette (see SharedBrushSizeButton).
#pragma once

#include "game/painting/palette/SharedBrushSizeButton.h"

namespace game {

class P1BrushSizeUIButton : public SharedBrushSizeButton {
public:
    P1BrushSizeUIButton() : SharedBrushSizeButton(SharedPlayer::one) {}
};

}  // namespace game

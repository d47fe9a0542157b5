// A tile button of player 1's more-tiles panel (see MoreTilesUIButton).
#pragma once

#include "game/painting/palette/MoreTilesUIButton.h"

namespace game {

class P1MoreTilesUIButton : public MoreTilesUIButton {};

}  // namespace game

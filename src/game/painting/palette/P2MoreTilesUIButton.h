// A tile button of player 2's more-tiles panel (see MoreTilesUIButton).
#pragma once

#include "game/painting/palette/MoreTilesUIButton.h"

namespace game {

class P2MoreTilesUIButton : public MoreTilesUIButton {};

}  // namespace game

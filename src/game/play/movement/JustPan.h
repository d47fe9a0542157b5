// The one-finger drag that walks the avatar in play, on its own (see PointerDrag and
// AvatarDrag for how it moves). Mode switching disables the whole component while an overlay
// is open; a two-finger pinch only stops the drag until the next press.
#pragma once

#include "game/play/movement/PointerDrag.h"

namespace game {

class JustPan : public PointerDrag {};

}  // namespace game

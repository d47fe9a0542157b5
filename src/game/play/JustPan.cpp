/*
 * Each update runs press, then two fingers and drag, either of which can end it before release.
 */
#include "game/play/JustPan.h"

namespace game {

void JustPan::update() {
    AvatarDrag::press(*this, fields());
    if (AvatarDrag::twoFingers(*this, fields())) return;
    if (AvatarDrag::drag(*this, fields())) return;
    AvatarDrag::release(*this, fields());
}

}  // namespace game

/*
 * Counts each body's open touches, dropping the entry when the count reaches zero.
 */
#include "game/play/terrain/LayerTouches.h"

namespace game {

bool LayerTouches::stop(const engine::Body* body) {
    auto it = touches_.find(body);
    if (it == touches_.end()) return true;
    if (--it->second > 0) return false;
    touches_.erase(it);
    return true;
}

}  // namespace game

/*
 * Seats hold pad ids, not pointers: update() clears the ids that are gone before it fills gaps,
 * and at() looks the pad up again on each call.
 */
#include "game/play/controls/PadSeats.h"

#include <algorithm>

#include "engine/input/Gamepads.h"

namespace game {

void PadSeats::update(const engine::Gamepads& pads) {
    for (auto& id : ids_)
        if (id && !pads.find(*id)) id.reset();
    // With seats {7, 9}, pulling out 7 and plugging in 4 gives {4, 9}.
    for (const engine::Gamepad& pad : pads.connected()) {
        if (std::find(ids_.begin(), ids_.end(), std::optional<int>(pad.id())) != ids_.end()) continue;
        auto free = std::find(ids_.begin(), ids_.end(), std::nullopt);
        if (free == ids_.end()) return;
        *free = pad.id();
    }
}

const engine::Gamepad* PadSeats::at(const engine::Gamepads& pads, int seat) const {
    if (seat < 0 || seat >= static_cast<int>(ids_.size()) || !ids_[static_cast<std::size_t>(seat)]) return nullptr;
    return pads.find(*ids_[static_cast<std::size_t>(seat)]);
}

}  // namespace game

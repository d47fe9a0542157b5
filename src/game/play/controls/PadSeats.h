// Which gamepad sits at which player's seat on a shared screen. A pad plugged in takes the
// first free seat and keeps it until it is pulled out, so pulling out player 1's pad never
// hands player 2's pad to player 1 mid-game; a pad plugged in when every seat is taken waits
// for one to come free.
#pragma once

#include <optional>
#include <vector>

namespace engine {
class Gamepad;
class Gamepads;
}  // namespace engine

namespace game {

class PadSeats {
public:
    explicit PadSeats(int seats) : ids_(static_cast<std::size_t>(seats)) {}

    // Frees the seats of pads pulled out, then seats waiting pads in the order they came.
    void update(const engine::Gamepads& pads);
    // The pad at a seat, or null when the seat is free.
    const engine::Gamepad* at(const engine::Gamepads& pads, int seat) const;

private:
    std::vector<std::optional<int>> ids_;
};

}  // namespace game

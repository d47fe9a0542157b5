// What the host takes from a guest, and how fast. A guest's message reaches the level only
// through these checks and the game's own painting and tap rules: a tile must be one the
// palette offers in that placement group, a brush one of the four, a cell within the level's
// reach, a name is cut as a level's text is. Nothing a guest sends ever names a file, a slot
// or a preference.
//
// The rates each guest is held to (token buckets: the steady rate, and the burst that may come
// at once):
//   ordered messages        240 a second, 480 at once
//   cells painted or set  3,000 a second, 45,000 at once (a whole-world fill is 40,401)
//   taps and harvests        20 a second, 40 at once
//   undos and redos          10 a second, 20 at once
//   positions                60 a second, 120 at once
// What goes past them is dropped, and the guest is warned (at most once a second).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/Messages.h"
#include "net/RateLimit.h"

namespace engine {
class TileAsset;
}

namespace game {

class LevelTile;

namespace together {

struct RateLimits {
    static constexpr double messagesPerSecond = 240, messageBurst = 480;
    static constexpr double cellsPerSecond = 3000, cellBurst = 45000;
    static constexpr double tapsPerSecond = 20, tapBurst = 40;
    static constexpr double undosPerSecond = 10, undoBurst = 20;
    static constexpr double positionsPerSecond = 60, positionBurst = 120;
    static constexpr double warnEverySeconds = 1;
};

// One guest's buckets.
struct GuestRates {
    net::TokenBucket messages{RateLimits::messagesPerSecond, RateLimits::messageBurst};
    net::TokenBucket cells{RateLimits::cellsPerSecond, RateLimits::cellBurst};
    net::TokenBucket taps{RateLimits::tapsPerSecond, RateLimits::tapBurst};
    net::TokenBucket undos{RateLimits::undosPerSecond, RateLimits::undoBurst};
    net::TokenBucket positions{RateLimits::positionsPerSecond, RateLimits::positionBurst};
};

// The tile a stamp paints with: the catalogue's tile of `code` when the palette offers it in
// `group`; nullptr (with `eraser` true) for the eraser of a placement group. False for
// anything else: a group other than 1 to 3, a code no tile has, or one of another group.
bool stampTile(int group, std::int32_t code, const LevelTile*& tile);
bool validBrush(int brush);
// The cells a stamp of this brush visits at most (a fill: none known before it is found).
int brushCells(int brush);
// A write of one cell: a layer of the level, a tile that loads on that layer (or none), a
// cell within the level's reach.
bool validCellWrite(const net::CellValue& write);
// The tile a write sets (nullptr clears); only for writes validCellWrite took.
const engine::TileAsset* tileOfWrite(const net::CellValue& write);
// The code a cell's tile is saved as, emptyTile for none (and for a tile no file holds).
std::int32_t codeOfTile(const engine::TileAsset* tile);

// A player's name as the game shows it: valid UTF-8 without control characters or "|", cut
// to a level text's length; "Guest" when nothing is left.
std::string cleanPlayerName(std::string_view name);
// A level's name or description from the host, cut and mended as a level file's are.
std::string cleanLevelText(std::string_view text);

}  // namespace together
}  // namespace game

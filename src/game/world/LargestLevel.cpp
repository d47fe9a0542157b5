#include "game/world/LargestLevel.h"

#include <string>

#include "game/world/LevelReach.h"
#include "game/world/LevelTextReader.h"

namespace game {

namespace {

std::size_t digits(std::int32_t v) { return std::to_string(v).size(); }

}  // namespace

LargestLevel largestWritableLevel(const TileAssets& assets) {
    LargestLevel largest;
    std::array<std::size_t, tileLayerCount> codeDigits{};
    for (std::int32_t code = 0; code < tileCodeLimit; ++code) {
        const LoadEntry* entry = assets.loadEntry(code);
        if (!entry) continue;
        // What a save writes for the tile the code puts down.
        const std::optional<std::int32_t> saved = assets.saveCode(entry->tile);
        if (!saved) continue;
        const auto layer = static_cast<std::size_t>(entry->layer);
        if (digits(*saved) > codeDigits[layer]) {
            codeDigits[layer] = digits(*saved);
            largest.longestCode[layer] = code;
        }
    }
    // Every coordinate -levelReach..levelReach once as x and once as y of each row.
    std::size_t coordinateBytes = 0;
    for (std::int32_t v = -levelReach; v <= levelReach; ++v) coordinateBytes += digits(v);
    const std::size_t side = 2 * static_cast<std::size_t>(levelReach) + 1;
    const std::size_t cells = side * side;
    for (std::size_t d : codeDigits)
        if (d > 0) largest.bytes += cells * (d + 3) + 2 * side * coordinateBytes;  // "code.x.y,"
    // Name and description, four bytes a character; "-1.234568E-05" is the longest float.
    constexpr std::size_t longestFloat = 13;
    largest.bytes += 2 * 4 * static_cast<std::size_t>(maxLevelTextCharacters) + 4 + 3 * longestFloat + 2 + longestFloat;
    return largest;
}

}  // namespace game

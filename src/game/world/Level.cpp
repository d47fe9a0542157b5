/*
 * Turns a level record into its text: the head first, then the six tile lists through one
 * LevelEntryWriter. The writer's table of ready-made coordinates is also built here, at compile
 * time.
 */
#include "game/world/Level.h"

#include "game/world/NumberForms.h"

namespace game {

namespace {

// Entry i holds the text of first + i. Digits come out last first and are then turned around: -57
// writes "-", collects 7 and 5, and stores "-57" with length 3. The do loop gives 0 its one digit.
template <class Number, std::size_t count>
constexpr std::array<Number, count> numbersFrom(std::int32_t first) {
    std::array<Number, count> all{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t value = first + static_cast<std::int32_t>(i);
        Number& n = all[i];
        std::uint32_t v = static_cast<std::uint32_t>(value < 0 ? -value : value), at = 0;
        if (value < 0) n.text[at++] = '-';
        char digits[10] = {};
        std::uint32_t k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (k) n.text[at++] = digits[--k];
        n.length = static_cast<std::uint8_t>(at);
    }
    return all;
}

}  // namespace

// Indexed by x + levelReach: with a reach of 512, x = -57 is entry 455. constinit guarantees the
// table is filled before any code runs.
constinit const std::array<LevelEntryWriter::ReachNumber, 2 * levelReach + 1> LevelEntryWriter::reachNumbers_ =
    numbersFrom<LevelEntryWriter::ReachNumber, 2 * levelReach + 1>(-levelReach);

void appendLevelHead(const Level& level, std::string& out) {
    out += level.levelName;
    out += '|';
    out += level.levelDescription;
    out += '|';
    appendFloat32(out, level.spawnPlayerPos.x);
    out += 'Q';
    appendFloat32(out, level.spawnPlayerPos.y);
    out += 'Q';
    appendFloat32(out, level.spawnPlayerPos.z);
    out += '|';
    appendFloat32(out, level.spawnCamScale);
    out += '|';
}

std::string Level::Serialize() const {
    const std::vector<SavedTile>* lists[] = {&baseTiles,      &liquidTiles,    &waterfallTiles,
                                             &cliffFaceTiles, &cliffEdgeTiles, &colliderTiles};
    std::size_t entries = 0;
    for (const auto* list : lists) entries += list->size();
    std::string out;
    // A typical entry of a full world ("11.-100.-57,") is about twelve bytes.
    out.reserve(levelName.size() + levelDescription.size() + 64 + entries * 12);
    appendLevelHead(*this, out);
    LevelEntryWriter writer(out);
    // Each Tile is read unchecked, so no entry may hold a null one.
    for (const auto* list : lists)
        for (const SavedTile& t : *list) writer.add(t.Tile->Type, t.Position.x, t.Position.y);
    // The last entries are still in the writer's own buffer; its destructor would add them only
    // after the return value has been made.
    writer.flush();
    return out;
}

}  // namespace game

// The level-names cache: what the main menu shows for each of the seven save slots (name,
// description, whether the slot holds a level) without opening the slot files. Stored as one
// line of compact JSON in "LvlNamesCache_json.txt", members in field order:
//
//   {"saveFileLvlNames":[...7],"saveFileLvlDescriptions":[...7],"saveFileExistenceCheck":[...7]}
//
// Level scenes and the menu share these functions; each update reads the whole file, changes
// one slot's entry and writes the whole file back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The largest names cache read. Seven names and descriptions of at most a thousand characters
// each take well under a tenth of this, however escaped; a larger file was not written by the
// game and reads as one that cannot be read (the slot files then say what it should hold).
inline constexpr std::size_t maxLvlStringsCacheBytes = std::size_t{1} << 20;

struct ScriptableLvlStringsCache {
    static constexpr int slotCount = 7;
    static constexpr const char* fileName = "LvlNamesCache_json.txt";

    std::vector<std::string> saveFileLvlNames = std::vector<std::string>(slotCount);
    std::vector<std::string> saveFileLvlDescriptions = std::vector<std::string>(slotCount);
    std::vector<bool> saveFileExistenceCheck = std::vector<bool>(slotCount, false);

    friend bool operator==(const ScriptableLvlStringsCache&, const ScriptableLvlStringsCache&) = default;
};

// Fills a record from non-empty cache text: each key present replaces its whole array, an
// absent key leaves the field as it is, other keys are ignored, key order does not matter.
// A text that is no JSON object, a key that holds no array, entries of the wrong kind and
// arrays shorter than seven are repaired (what is missing stays fresh) with a warning naming
// `fileName`; returns false when something had to be repaired, and the caller then rebuilds
// the cache from the slot files (LvlStringsCacheRebuild.h).
bool readLvlStringsCache(ScriptableLvlStringsCache& cache, std::string_view text,
                         std::string_view fileName = ScriptableLvlStringsCache::fileName);

// Compact JSON, members in field order, no white space; never null.
std::string serializeLvlStringsCache(const ScriptableLvlStringsCache& cache);

// Sets one slot's entry (growing the arrays if a repaired file left them short).
void setLvlStringsCacheEntry(ScriptableLvlStringsCache& cache, int slot, const std::string& name,
                             const std::string& description, bool exists);

}  // namespace game

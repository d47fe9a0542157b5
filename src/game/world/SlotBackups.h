// The kept originals of a save slot: "SaveFileSlot{n}_json.txt.bak", then ".bak.1" and
// ".bak.2" for later, different originals; past those the oldest goes. A level that is about
// to be lost (a damaged file before a save replaces it, a level an import replaces) is kept
// here first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Files;
}

namespace game {

inline constexpr int slotBackupCount = 3;

// The backup names of a slot file, oldest first.
std::vector<std::string> slotBackupNames(const std::string& slotFileName);

// Keeps `bytes` (a slot file as it is on disk) as the slot's newest original, unless a kept
// one holds the same bytes. The name it is kept under, or empty (the reason logged) when it
// could not be kept.
std::string keepSlotOriginal(const engine::Files& data, const std::string& slotFileName, std::string_view bytes);

}  // namespace game

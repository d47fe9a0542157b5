// The files of a save slot in the data directory, by their fixed names.
#pragma once

#include <string>

namespace game {

constexpr int saveSlotCount = 7;

constexpr bool isSaveSlot(int slot) { return slot >= 0 && slot < saveSlotCount; }

// The slot whose level scene has build index `scene` (2s + 1 and 2s + 2 are slot s's), or -1
// for the menu.
constexpr int slotOfScene(int scene) { return scene >= 1 ? (scene - 1) / 2 : -1; }

// The level: "SaveFileSlot{n}_json.txt".
inline std::string slotFileName(int slot) { return "SaveFileSlot" + std::to_string(slot) + "_json.txt"; }
// The level's picture the menu shows, kept while newer than the level: "SaveFileSlot{n}_picture.png".
inline std::string slotPictureFileName(int slot) { return "SaveFileSlot" + std::to_string(slot) + "_picture.png"; }
// Locked while a game has the slot's level open: "SaveFileSlot{n}_json.txt.lock".
inline std::string slotLockFileName(int slot) { return slotFileName(slot) + ".lock"; }

}  // namespace game

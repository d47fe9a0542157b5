// Sharing levels from the command line:
//
//   --export-level SLOT FILE           copies a slot's level out into FILE
//   --import-level FILE SLOT [--force] installs a level file into a slot
//   --render-level FILE OUT.png [--cell-pixels N]   draws a level with the game's tile pictures
//
// None changes a slot unless asked to. An import checks the file with the game's own reader
// first, refuses a faulty level (unless forced, then installing it as the game opens it) and
// keeps the level it replaces as a backup. A name or description the game mends on opening
// (a NUL, broken UTF-8, too long) goes in mended the same way; a NUL after them is binary. Outputs are written only as
// regular files, never over the file read and never into the data folder's slot files; a slot open in a running game is
// neither exported nor replaced. Each refusal is one line on standard error; the result is one line on `out`.
#pragma once

#include <ostream>
#include <string>

namespace engine {
class Files;
}

namespace game {

// Exit statuses of the three verbs.
enum LevelShareStatus : int { levelShared = 0, levelFaultyRefused = 1, levelShareRefused = 2 };

inline constexpr int defaultRenderCellPixels = 8;
inline constexpr int maxRenderCellPixels = 32;  // the tile pictures' own size

int exportLevel(const engine::Files& data, int slot, const std::string& file, std::ostream& out);
int importLevel(const engine::Files& data, const std::string& file, int slot, bool force, std::ostream& out);
// Installs a level text into a slot as an import does (the slot's lock held, the level it
// replaces kept as a backup, the menu's list updated): levelShared, or levelShareRefused with
// `why`. `kept` names the backup, empty when nothing needed keeping.
int installLevel(const engine::Files& data, const std::string& text, const std::string& name,
                 const std::string& description, int slot, std::string& kept, std::string& why);
// Why `out` is one of the files of `data` that only the game itself writes (a slot file, the
// menu's level list, the preferences), so no output of a verb or a run may replace it; empty
// when it is none of them.
std::string dataFileRefusal(const engine::Files& data, const std::string& out);
// The picture goes to `png`, which may not be the level file read nor a slot file of `data`.
int renderLevel(const engine::Files& data, const std::string& file, const std::string& png, int cellPixels,
                std::ostream& out);

}  // namespace game

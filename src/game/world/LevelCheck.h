// `tilegarden --check-level FILE`: reads a slot file with the game's own reader, changes
// nothing, and prints what a level scene would load from it, for players and bug reports.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace game {

// Exit status of the check.
enum LevelCheckStatus : int { levelFollowsGrammar = 0, levelBreaksGrammar = 1, levelUnreadable = 2 };

// The report for level text already read.
LevelCheckStatus checkLevelText(std::string_view text, std::ostream& out);
// Reads the file; an unreadable or missing file is reported on `err`. An empty file is the
// menu's deleted slot: reported as holding no level, with the status of a sound one.
LevelCheckStatus checkLevelFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace game

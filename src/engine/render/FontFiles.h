// The font files the game draws its text with: the main faces, and the chain of fallback
// faces for characters the main faces lack (CJK names, emoji). This is the one place that
// knows where fonts live; scripts/install-deps.sh installs the Debian packages they come from
// (fonts-dejavu-core, fonts-droid-fallback, fonts-symbola).
//
// Each face is looked for under the data folders a desktop program reads, first found wins:
// the share folder of the prefix the game is installed in (beside its bin folder), then
// XDG_DATA_HOME, then XDG_DATA_DIRS (by default /usr/local/share and /usr/share). So a game
// installed with its fonts in its own prefix uses those, and every other install the system's;
// nothing is ever read from the build folder.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct FontFiles {
    std::string regular;
    std::string bold;
    // Tried in order for a character neither main face has.
    std::vector<std::string> fallbacks;
};

// The faces as found when first asked (the answer is kept for the process, and logged once).
FontFiles gameFontFiles();

// The folders looked in, in order: `exeDir`'s prefix share folder when `exeDir` is a bin
// folder, then the XDG folders from `dataHome` and `dataDirs` (environment values; empty or
// unset means the defaults, `home` is HOME).
std::vector<std::string> fontDataDirs(const std::string& exeDir, const char* dataHome, const char* dataDirs,
                                      const char* home);
// The first `dir/relative` that is a file; else the path under the last folder, so that a
// missing face is reported with a path a player recognises.
std::string findInDataDirs(const std::vector<std::string>& dirs, const std::string& relative);

}  // namespace engine

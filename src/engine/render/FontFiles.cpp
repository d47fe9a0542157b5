/*
 * Builds the list of data folders from the program's own location and the environment, then picks
 * a path for each face from it. gameFontFiles runs that search through lookUp on its first call
 * and hands out copies of the stored answer afterwards. A face found nowhere still gets a path, so
 * callers learn of a missing font only when they open it.
 */
#include "engine/render/FontFiles.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Where each face lies under a data folder, as Debian's font packages place them.
constexpr const char* regularFace = "fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFace = "fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Chinese, Japanese and Korean.
constexpr const char* cjkFace = "fonts/truetype/droid/DroidSansFallbackFull.ttf";
// Emoji and symbols, drawn in one colour like the rest of the text.
constexpr const char* symbolFace = "fonts/truetype/ancient-scripts/Symbola_hint.ttf";

// SDL allocates the string, so it is copied and freed here. An empty result makes fontDataDirs
// leave out the prefix folder.
std::string exeDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

FontFiles lookUp() {
    const std::vector<std::string> dirs =
        fontDataDirs(exeDir(), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"), std::getenv("HOME"));
    FontFiles files;
    files.regular = findInDataDirs(dirs, regularFace);
    files.bold = findInDataDirs(dirs, boldFace);
    files.fallbacks = {findInDataDirs(dirs, cjkFace), findInDataDirs(dirs, symbolFace)};
    Log::info("fonts: " + files.regular + ", " + files.bold + ", " + files.fallbacks[0] + ", " + files.fallbacks[1]);
    return files;
}

}  // namespace

std::vector<std::string> fontDataDirs(const std::string& exeDir, const char* dataHome, const char* dataDirs,
                                      const char* home) {
    std::vector<std::string> dirs;
    fs::path exe = fs::path(exeDir);
    // For "/opt/game/bin/" the parent is "/opt/game/bin", whose filename is "bin", so
    // "/opt/game/share" goes first in the list.
    if (!exe.empty() && !exe.has_filename()) exe = exe.parent_path();  // "…/bin/" names the folder bin
    if (exe.filename() == "bin") dirs.push_back((exe.parent_path() / "share").string());
    if (dataHome && *dataHome)
        dirs.push_back(dataHome);
    else if (home && *home)
        dirs.push_back((fs::path(home) / ".local" / "share").string());
    std::istringstream list(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    // Empty entries are dropped: "/a::/b" gives "/a" and "/b".
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty()) dirs.push_back(dir);
    return dirs;
}

std::string findInDataDirs(const std::vector<std::string>& dirs, const std::string& relative) {
    std::error_code ec;
    for (const std::string& dir : dirs) {
        const fs::path p = fs::path(dir) / relative;
        // With the error code overload, a folder that cannot be read counts as not found instead
        // of throwing.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return (fs::path(dirs.empty() ? "/usr/share" : dirs.back()) / relative).string();
}

FontFiles gameFontFiles() {
    // Initialised once, so later changes to the environment have no effect.
    static const FontFiles files = lookUp();
    return files;
}

}  // namespace engine

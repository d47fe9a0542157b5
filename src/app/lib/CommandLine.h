// The game's command line:
//   tilegarden [--data-dir DIR] [--scene N] [--headless] [--size WxH] [--frames N]
//              [--frame-time S] [--replay FILE] [--screenshot FILE] [--log FILE]
//              [--sound-log FILE] [--seed N] [--ads-game-id ID] [--check-level FILE]
//              [--help] [--version]
//   tilegarden [--data-dir DIR] --export-level SLOT FILE
//   tilegarden [--data-dir DIR] --import-level FILE SLOT [--force]
//   tilegarden --render-level FILE OUT.png [--cell-pixels N]
//   tilegarden ... [--host] [--port N] [--join-code CODE] [--join ADDRESS[:PORT]] [--player-name NAME]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;  // empty: the per-user data directory
    int scene = 0;
    bool headless = false;
    int width = 540;
    int height = 960;
    std::optional<int> frames;
    double frameTime = 1.0 / 60.0;
    std::string replay;
    std::string screenshot;
    std::string logFile;
    std::string soundLog;
    unsigned long long seed = 0;
    std::optional<std::string> adsGameId;
    std::string checkLevel;
    // Sharing levels; each runs alone and starts no game.
    std::optional<int> exportSlot;
    std::string exportFile;
    std::string importFile;
    std::optional<int> importSlot;
    bool force = false;
    std::string renderFile;
    std::string renderPicture;
    std::optional<int> cellPixels;
    bool help = false;
    bool version = false;
    // Playing together over the network.
    struct Together {
        bool host = false;
        std::optional<int> port;
        std::string joinCode;
        std::string join;  // ADDRESS or ADDRESS:PORT
        std::string playerName;
        std::string discoveryAddress;
        bool any() const { return host || !join.empty(); }
    } together;
};

// The name every line the program writes to standard error starts with.
inline constexpr const char* programName = "tilegarden";

// Parses argv; on a fault returns nullopt with one line naming the problem in `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The --help text: the command line and what each flag does.
std::string usage();
// The --version text: "tilegarden 1.0.0" and a newline.
std::string versionLine();

}  // namespace app

#include "app/lib/CommandLine.h"

#include <charconv>
#include <cmath>

#include "game/world/SlotFiles.h"

namespace app {

namespace {
// Whether the whole of `s` is a number, nothing before or after it.
template <class Number>
bool parsesAs(const std::string& s, Number& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool toSlot(const std::string& s, int& out) { return parsesAs(s, out) && game::isSaveSlot(out); }
}  // namespace

std::string usage() {
    return "usage: tilegarden [--data-dir DIR] [--scene N] [--headless] [--size WxH] [--frames N]\n"
           "                  [--frame-time S] [--replay FILE] [--screenshot FILE] [--log FILE]\n"
           "                  [--seed N] [--ads-game-id ID] [--check-level FILE] [--help] [--version]\n"
           "       tilegarden [--data-dir DIR] --export-level SLOT FILE\n"
           "       tilegarden [--data-dir DIR] --import-level FILE SLOT [--force]\n"
           "       tilegarden --render-level FILE OUT.png [--cell-pixels N]\n"
           "\n"
           "  --data-dir DIR      keep the slot files, the level-names cache and the preferences in DIR\n"
           "                      (default: ~/.local/share/TileGarden/TileGarden/)\n"
           "  --scene N           start at build index N: 0 the main menu, 2s + 1 the level of save\n"
           "                      slot s (0 to 6), 2s + 2 its shared-screen two-player level\n"
           "  --headless          run without a window on a virtual clock\n"
           "  --size WxH          the window or screen size in pixels (default 540x960)\n"
           "  --frames N          stop after N frames\n"
           "  --frame-time S      seconds of one headless frame (default 1/60)\n"
           "  --replay FILE       play scripted input from FILE, one event a line, with --headless\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --log FILE          also append every log line to FILE\n"
           "  --seed N            fix the random scatter of new grass levels\n"
           "  --ads-game-id ID    the game's identifier at the advertising service\n"
           "                      (or the environment variable TILEGARDEN_ADS_GAME_ID)\n"
           "  --check-level FILE  read a slot file, change nothing, print what it holds and its first\n"
           "                      fault (exit status 0 sound, 1 faulty, 2 unreadable)\n"
           "  --export-level SLOT FILE\n"
           "                      copy the level of save slot SLOT (0 to 6) into FILE\n"
           "  --import-level FILE SLOT\n"
           "                      install the level in FILE into save slot SLOT, keeping the level it\n"
           "                      replaces as a backup; a faulty file is refused (exit status 1)\n"
           "  --force             with --import-level: install a faulty level anyway\n"
           "  --render-level FILE OUT.png\n"
           "                      draw the whole level in FILE as a PNG with the game's tile pictures\n"
           "  --cell-pixels N     with --render-level: pixels a cell (1 to 32, default 8)\n"
           "  --help              print this list and stop\n"
           "  --version           print the version and stop\n";
}

std::string versionLine() { return std::string(programName) + " " + TG_VERSION + "\n"; }

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = flag + " expects a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--data-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            // An empty name would quietly mean the default folder, not the one asked for.
            if (v->empty()) {
                error = "--data-dir expects a directory, found an empty name";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (flag == "--scene") {
            auto v = value();
            if (!v) return std::nullopt;
            if (!parsesAs(*v, o.scene) || o.scene < 0 || o.scene > 14) {
                error = "--scene expects a build index from 0 to 14, found '" + *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--size") {
            auto v = value();
            if (!v) return std::nullopt;
            auto x = v->find('x');
            if (x == std::string::npos || !parsesAs(v->substr(0, x), o.width) ||
                !parsesAs(v->substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > 16384 ||
                o.height > 16384) {
                error = "--size expects WxH in pixels (16 to 16384), found '" + *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            auto v = value();
            int n = 0;
            if (!v) return std::nullopt;
            if (!parsesAs(*v, n) || n < 0) {
                error = "--frames expects a whole number of frames, found '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--frame-time") {
            auto v = value();
            if (!v) return std::nullopt;
            if (!parsesAs(*v, o.frameTime) || !std::isfinite(o.frameTime) || o.frameTime <= 0 || o.frameTime > 10) {
                error = "--frame-time expects seconds above 0 and at most 10, found '" + *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--replay") {
            auto v = value();
            if (!v) return std::nullopt;
            o.replay = *v;
        } else if (flag == "--screenshot") {
            auto v = value();
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (flag == "--log") {
            auto v = value();
            if (!v) return std::nullopt;
            o.logFile = *v;
        } else if (flag == "--seed") {
            auto v = value();
            int n = 0;
            if (!v) return std::nullopt;
            if (!parsesAs(*v, n) || n < 0) {
                error = "--seed expects a whole number, found '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (flag == "--ads-game-id") {
            auto v = value();
            if (!v) return std::nullopt;
            o.adsGameId = *v;
        } else if (flag == "--check-level") {
            auto v = value();
            if (!v) return std::nullopt;
            o.checkLevel = *v;
        } else if (flag == "--export-level") {
            auto slot = value();
            if (!slot) return std::nullopt;
            auto file = value();
            if (!file) return std::nullopt;
            int n = 0;
            if (!toSlot(*slot, n)) {
                error = "--export-level expects a save slot from 0 to 6, found '" + *slot + "'";
                return std::nullopt;
            }
            o.exportSlot = n;
            o.exportFile = *file;
        } else if (flag == "--import-level") {
            auto file = value();
            if (!file) return std::nullopt;
            auto slot = value();
            if (!slot) return std::nullopt;
            int n = 0;
            if (!toSlot(*slot, n)) {
                error = "--import-level expects a save slot from 0 to 6, found '" + *slot + "'";
                return std::nullopt;
            }
            o.importFile = *file;
            o.importSlot = n;
        } else if (flag == "--force") {
            o.force = true;
        } else if (flag == "--render-level") {
            auto file = value();
            if (!file) return std::nullopt;
            auto out = value();
            if (!out) return std::nullopt;
            o.renderFile = *file;
            o.renderPicture = *out;
        } else if (flag == "--cell-pixels") {
            auto v = value();
            int n = 0;
            if (!v) return std::nullopt;
            if (!parsesAs(*v, n) || n < 1 || n > 32) {
                error = "--cell-pixels expects pixels a cell from 1 to 32, found '" + *v + "'";
                return std::nullopt;
            }
            o.cellPixels = n;
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    const int verbs =
        !o.checkLevel.empty() + o.exportSlot.has_value() + o.importSlot.has_value() + !o.renderFile.empty();
    if (verbs > 1) {
        error = "--check-level, --export-level, --import-level and --render-level go one at a time";
        return std::nullopt;
    }
    if (o.force && !o.importSlot) {
        error = "--force goes only with --import-level";
        return std::nullopt;
    }
    // A window plays the player's own input; a replay that silently did nothing would look
    // like a run that passed.
    if (!o.replay.empty() && !o.headless) {
        error = "--replay plays only in a headless run: add --headless";
        return std::nullopt;
    }
    if (o.cellPixels && o.renderFile.empty()) {
        error = "--cell-pixels goes only with --render-level";
        return std::nullopt;
    }
    return o;
}

}  // namespace app

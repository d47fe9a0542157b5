/*
 * Holds the table of flags that drives both parsing and help. The values text of a row does two
 * jobs: the help prints it, and valueCount counts its words to tell parseCommandLine how many
 * arguments to hand to the row's function. That count is checked beforehand, so the functions
 * index v[0] and v[1] without a test of their own. Each function stores into the Options and
 * returns true, or fills the error and returns false, which ends the parsing.
 */
#include "app/lib/CommandLineFlags.h"

#include <charconv>
#include <cmath>

#include "engine/platform/EchoedInput.h"
#include "game/world/SlotFiles.h"
#include "net/Discovery.h"
#include "net/HostAddress.h"
#include "net/JoinProof.h"

namespace app {

namespace {

// Whether the whole of `s` is a number, nothing before or after it.
template <class Number>
bool parsesAs(const std::string& s, Number& out) {
    // from_chars ignores the locale and takes no leading space or plus sign. Empty text and a
    // number too large for the type set ec, while "12x" reads 12 and stops at the x, which the end
    // test catches. In that last case `out` has already been changed, so a caller must not use it
    // after a false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns false in every case, so a flag's function can report and fail in one return statement.
bool refuse(std::string& error, const std::string& why, const std::string& found) {
    error = why + ", found '" + engine::echoed(found) + "'";
    return false;
}

// The range is tested only once the text has parsed. `out` may hold a refused number afterwards,
// which is why the callers pass a local and copy it into the Options only on success.
bool toSlot(const char* flag, const std::string& s, int& out, std::string& error) {
    if (parsesAs(s, out) && game::isSaveSlot(out)) return true;
    return refuse(error, std::string(flag) + " expects a save slot from 0 to 6", s);
}

using Values = std::span<const std::string>;

// The order of the rows is the order of the help. A row's values text needs exactly one
// space-separated word for each argument its function reads; a missing word would let the function
// index past the end of its values.
const Flag flags[] = {
    {"--data-dir", "DIR",
     "keep the slot files, the level-names cache and the preferences in DIR\n"
     "(default: ~/.local/share/TileGarden/TileGarden/)",
     [](Options& o, Values v, std::string& error) {
         // An empty name would quietly mean the default folder, not the one asked for.
         if (v[0].empty()) {
             error = "--data-dir expects a directory, found an empty name";
             return false;
         }
         o.dataDir = v[0];
         return true;
     }},
    {"--scene", "N",
     "start at build index N: 0 the main menu, 2s + 1 the level of save\n"
     "slot s (0 to 6), 2s + 2 its shared-screen two-player level",
     [](Options& o, Values v, std::string& error) {
         // Two scenes for each of the seven slots follow the menu, so slot 6 has 13 and 14, the
         // last index. A refused number may already be in o.scene, but parseCommandLine then
         // returns no Options at all.
         if (parsesAs(v[0], o.scene) && o.scene >= 0 && o.scene <= 14) return true;
         return refuse(error, "--scene expects a build index from 0 to 14", v[0]);
     }},
    {"--headless", "", "run without a window on a virtual clock",
     [](Options& o, Values, std::string&) { return o.headless = true; }},
    {"--size", "WxH", "the window or screen size in pixels (default 540x960)",
     [](Options& o, Values v, std::string& error) {
         // Splits at the first x, so "800x600x2" fails on its second half, "600x2". The npos test
         // must come first: without an x, both substr calls would give the whole text, and "540"
         // would pass as 540 by 540.
         const auto x = v[0].find('x');
         if (x != std::string::npos && parsesAs(v[0].substr(0, x), o.width) && parsesAs(v[0].substr(x + 1), o.height) &&
             o.width >= 16 && o.height >= 16 && o.width <= 16384 && o.height <= 16384)
             return true;
         return refuse(error, "--size expects WxH in pixels (16 to 16384)", v[0]);
     }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, Values v, std::string& error) {
         // Zero is accepted, and runApp then runs no frame in its loop. The local keeps o.frames
         // unset until the number has passed.
         int n = 0;
         if (!parsesAs(v[0], n) || n < 0) return refuse(error, "--frames expects a whole number of frames", v[0]);
         o.frames = n;
         return true;
     }},
    {"--frame-time", "S", "seconds of one headless frame (default 1/60)",
     [](Options& o, Values v, std::string& error) {
         // from_chars also reads "inf" and "nan" as numbers, and these conditions turn them away.
         // The value is a plain decimal such as 0.02; "1/60" is refused because parsing stops at
         // the slash.
         if (parsesAs(v[0], o.frameTime) && std::isfinite(o.frameTime) && o.frameTime > 0 && o.frameTime <= 10)
             return true;
         return refuse(error, "--frame-time expects seconds above 0 and at most 10", v[0]);
     }},
    {"--replay", "FILE", "play scripted input from FILE, one event a line, with --headless",
     [](Options& o, Values v, std::string&) {
         // Only the name is kept here. runApp loads the file before it opens any output, so a
         // replay that can't be read stops the run early.
         o.replay = v[0];
         return true;
     }},
    {"--screenshot", "FILE", "write a PNG of the last frame",
     [](Options& o, Values v, std::string&) {
         // The path isn't judged here, nor are those of the two logs below: runApp passes all
         // three through refusedOutput before it writes anything.
         o.screenshot = v[0];
         return true;
     }},
    {"--log", "FILE", "also append every log line to FILE",
     [](Options& o, Values v, std::string&) {
         o.logFile = v[0];
         return true;
     }},
    {"--sound-log", "FILE", "write a line to FILE for every sound started: frame, name, volume",
     [](Options& o, Values v, std::string&) {
         o.soundLog = v[0];
         return true;
     }},
    {"--seed", "N", "fix the random scatter of new grass levels",
     [](Options& o, Values v, std::string& error) {
         // Read as a signed int so that a negative number is refused instead of wrapping to a huge
         // unsigned seed. The largest seed is therefore the largest int.
         int n = 0;
         if (!parsesAs(v[0], n) || n < 0) return refuse(error, "--seed expects a whole number", v[0]);
         o.seed = static_cast<unsigned long long>(n);
         return true;
     }},
    {"--ads-game-id", "ID",
     "the game's identifier at the advertising service\n"
     "(or the environment variable TILEGARDEN_ADS_GAME_ID)",
     [](Options& o, Values v, std::string&) {
         // Once this is set, runApp doesn't look at the environment variable.
         o.adsGameId = v[0];
         return true;
     }},
    {"--check-level", "FILE",
     "read a slot file, change nothing, print what it holds and its first\n"
     "fault (exit status 0 sound, 1 faulty, 2 unreadable)",
     [](Options& o, Values v, std::string&) {
         o.checkLevel = v[0];
         return true;
     }},
    {"--export-level", "SLOT FILE", "copy the level of save slot SLOT (0 to 6) into FILE",
     [](Options& o, Values v, std::string& error) {
         int n = 0;
         // The slot is checked before either field is stored, so a set exportSlot means that
         // exportFile was given with it.
         if (!toSlot("--export-level", v[0], n, error)) return false;
         o.exportSlot = n;
         o.exportFile = v[1];
         return true;
     }},
    {"--import-level", "FILE SLOT",
     "install the level in FILE into save slot SLOT, keeping the level it\n"
     "replaces as a backup; a faulty file is refused (exit status 1)",
     [](Options& o, Values v, std::string& error) {
         int n = 0;
         // The arguments come in the opposite order to --export-level: the file is v[0] and the
         // slot v[1].
         if (!toSlot("--import-level", v[1], n, error)) return false;
         o.importFile = v[0];
         o.importSlot = n;
         return true;
     }},
    {"--force", "", "with --import-level: install a faulty level anyway",
     [](Options& o, Values, std::string&) { return o.force = true; }},
    {"--render-level", "FILE OUT.png", "draw the whole level in FILE as a PNG with the game's tile pictures",
     [](Options& o, Values v, std::string&) {
         o.renderFile = v[0];
         o.renderPicture = v[1];
         return true;
     }},
    {"--cell-pixels", "N", "with --render-level: pixels a cell (1 to 32, default 8)",
     [](Options& o, Values v, std::string& error) {
         // Stays optional in the Options, so that parseCommandLine can tell a size that was given
         // from the default and refuse it without --render-level.
         int n = 0;
         if (!parsesAs(v[0], n) || n < 1 || n > 32)
             return refuse(error, "--cell-pixels expects pixels a cell from 1 to 32", v[0]);
         o.cellPixels = n;
         return true;
     }},
    // Playing together: self-contained, each only stores what it was given; what they mean
    // together is checked in parseCommandLine.
    {"--host", "", "with a single player's level (--scene 2s + 1): host it on the network at once",
     [](Options& o, Values, std::string&) { return o.together.host = true; }},
    {"--port", "N", "the port to host on or join at (default 47290; with --host, 0 takes any free port)",
     [](Options& o, Values v, std::string& error) {
         // Port 0 passes here because this row can't know whether --host follows; parseCommandLine
         // refuses it for a game that isn't hosted.
         int n = 0;
         if (!parsesAs(v[0], n) || n < 0 || n > 65535)
             return refuse(error, "--port expects a port from 0 to 65535", v[0]);
         o.together.port = n;
         return true;
     }},
    {"--join-code", "CODE", "the six-digit join code to host with (otherwise a random one) or to join with",
     [](Options& o, Values v, std::string& error) {
         // Kept as text, not as a number, so that leading zeros survive: "004217" stays six
         // digits.
         if (!net::isJoinCode(v[0])) return refuse(error, "--join-code expects six digits", v[0]);
         o.together.joinCode = v[0];
         return true;
     }},
    {"--join", "ADDRESS[:PORT]", "join the game hosted at ADDRESS (with --join-code) and start in its level",
     [](Options& o, Values v, std::string& error) {
         // The parse serves only as a check. What is stored is the text as given, with or without
         // a port.
         if (!net::parseHostAndPort(v[0], net::defaultGamePort))
             return refuse(error, "--join expects a host or host:port", v[0]);
         o.together.join = v[0];
         return true;
     }},
    {"--player-name", "NAME", "the name the other players see (default Host or Guest)",
     [](Options& o, Values v, std::string&) {
         o.together.playerName = v[0];
         return true;
     }},
    {"--discovery-address", "ADDR", "for tests: where the join page looks for games (default 255.255.255.255)",
     [](Options& o, Values v, std::string& error) {
         // The 1 stands in as the port when the text names none; the parsed result is only tested
         // and then dropped.
         if (!net::parseHostAndPort(v[0], 1)) return refuse(error, "--discovery-address expects an IPv4 address", v[0]);
         o.together.discoveryAddress = v[0];
         return true;
     }},
    {"--help", "", "print this list and stop", [](Options& o, Values, std::string&) { return o.help = true; }, "-h"},
    {"--version", "", "print the version and stop", [](Options& o, Values, std::string&) { return o.version = true; }},
};

}  // namespace

// The span points into the static table and copies nothing, so it stays valid for as long as the
// program runs.
std::span<const Flag> commandLineFlags() { return flags; }

// Counts the runs of non-space characters: "" gives 0, "ADDRESS[:PORT]" 1 and "SLOT FILE" 2.
int valueCount(const Flag& flag) {
    int words = 0;
    bool inWord = false;
    for (const char* c = flag.values; *c; ++c) {
        const bool letter = *c != ' ';
        // A word is counted at its first character only, so several spaces in a row, or one at
        // either end, add nothing.
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return words;
}

}  // namespace app

#include "support/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/BinaryRun.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr const char* keys[] = {"Return", "Escape", "Tab",  "Space", "Plus",   "Minus",     "Left",    "Right",
                                "Up",     "Down",   "Home", "End",   "Delete", "Backspace", "Control", "A",
                                "D",      "P",      "S",    "W",     "X",      "Z"};
constexpr const char* padButtons[] = {
    "A",      "B",        "X",        "Y",        "Start", "Back", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr const char* padAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
// Where the game's buttons are, in canvas units of the 1080 x 1920 reference screen (y up): the
// menu's pages and dialogs, the level's HUD, pause menu, palette and more-tiles panel. Taps
// there now and then take the soak through the menu into the levels and their panels, as a
// player would; what stands there at that moment gets the tap, whatever it is.
struct Spot {
    int x, y;
};
constexpr Spot buttonSpots[] = {
    {540, 1060}, {540, 1060}, {540, 1060},  // Play (the way in, so more often)
    {540, 1577}, {540, 1387}, {540, 1197}, {540, 1007}, {540, 817},  {540, 627}, {540, 437},  // the slots
    {305, 180},                                                                               // Back
    {775, 180},  {775, 180},  {775, 180},                                                     // Select, Start, Create
    {540, 390},                                                                               // Delete level
    {740, 835},  {340, 835},                                                                  // Delete, Cancel
    {540, 875},                                                                               // the pop-up's OK
    {540, 865},  {540, 595},  {540, 575},                                                     // the dropdowns
    {190, 1850}, {540, 1850}, {890, 1850},               // draw mode, more tiles, pause
    {305, 1300}, {775, 1300}, {305, 1050}, {775, 1050},  // resume, centre, save, main menu
    {320, 755},  {544, 755},  {768, 755},  {992, 755},   // avatar colours
    {135, 415},  {365, 415},  {595, 415},                // brush sizes
    {100, 90},   {300, 90},   {500, 90},   {700, 90},   {900, 90},   {300, 260}, {700, 260},  // palette slots
    {195, 600},  {885, 600},  {300, 1200}, {540, 1400}, {800, 1000},                          // the more-tiles panel
    {540, 640},  // back from a level that cannot be read
};
// What a player may type, the field separator and characters beyond ASCII included.
const std::vector<std::string> typedPieces = {"a", "Z", "7", " ", "|", "#", "farm", "é", "漢", "😀", ".", ",", "Q"};

class Script {
public:
    Script(std::mt19937_64& random, int width, int height) : random_(random), width_(width), height_(height) {}

    void at(int frame, const std::string& line) { lines_.emplace(frame, line); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    template <class T, std::size_t N>
    const T& pick(const T (&from)[N]) {
        return from[between(0, static_cast<int>(N) - 1)];
    }
    // A point on the screen, now and then a little off it; often in the bands where the HUD
    // buttons (top) and the palette and menu buttons (bottom) are.
    std::string point() {
        int x = between(0, width_ - 1), y = between(0, height_ - 1);
        if (chance(0.35)) {
            const Spot& spot = pick(buttonSpots);
            x = (spot.x + between(-25, 25)) * width_ / 1080;
            y = (spot.y + between(-25, 25)) * height_ / 1920;
        } else if (chance(0.03)) {
            x = between(-30, width_ + 30), y = between(-30, height_ + 30);
        }
        return std::to_string(x) + " " + std::to_string(y);
    }
    // A point for a tap: anywhere but on the menu's and the pause menu's Quit buttons, which
    // would end the run at once (runs still end early now and then, by Escape or a drag).
    std::string tapPoint() {
        for (;;) {
            const std::string p = point();
            const int x = std::atoi(p.c_str()) * 1080 / width_;
            const int y = std::atoi(p.c_str() + p.find(' ') + 1) * 1920 / height_;
            const bool onMenuQuit = x >= 190 && x <= 890 && y >= 650 && y <= 870;
            const bool onPauseQuit = x >= 290 && x <= 790 && y >= 420 && y <= 600;
            if (!onMenuQuit && !onPauseQuit) return p;
        }
    }
    std::string text() const {
        std::ostringstream out;
        for (const auto& [frame, line] : lines_) out << frame << ' ' << line << '\n';
        return out.str();
    }

private:
    std::mt19937_64& random_;
    int width_, height_;
    std::multimap<int, std::string> lines_;  // in frame order, each frame's lines in the order made
};

}  // namespace

std::string soakReplay(std::mt19937_64& random, int frames, int width, int height) {
    Script s(random, width, height);
    int busyUntil = 0;  // the frame the gesture under way ends
    for (int f = 0; f + 1 < frames; ++f) {
        if (f >= busyUntil && s.chance(0.09)) {
            const int end = std::min(f + s.between(1, 45), frames - 2);
            const int kind = s.between(0, 99);
            if (kind < 40) {  // a tap, by finger or mouse button, where it went down
                const std::string at = s.tapPoint();
                const int up = std::min(f + s.between(1, 6), frames - 2);
                if (s.chance(0.5)) {
                    const std::string id = std::to_string(s.between(0, 1));
                    s.at(f, "touch " + id + " began " + at);
                    s.at(up, "touch " + id + " ended " + at);
                } else {
                    const char* button = s.chance(0.85) ? "left" : "right";
                    s.at(f, "mouse down " + at + " " + button);
                    s.at(up, "mouse up " + at + " " + button);
                }
                busyUntil = up + 1;
            } else if (kind < 70) {  // a finger: a drag, now and then cancelled
                const std::string id = std::to_string(s.between(0, 3));
                s.at(f, "touch " + id + " began " + s.point());
                for (int g = f + 1; g < end; g += s.between(1, 4)) s.at(g, "touch " + id + " moved " + s.point());
                s.at(end, "touch " + id + (s.chance(0.1) ? " cancelled " : " ended ") + s.point());
                busyUntil = end + 1;
            } else if (kind < 88) {  // the mouse dragged with any button
                const char* button = s.chance(0.6) ? "left" : s.chance(0.5) ? "right" : "middle";
                s.at(f, "mouse down " + s.point() + " " + button);
                for (int g = f + 1; g < end; g += s.between(1, 4)) s.at(g, "mouse move " + s.point() + " " + button);
                s.at(end, "mouse up " + s.point() + " " + button);
                busyUntil = end + 1;
            } else {  // two fingers: a pinch
                s.at(f, "touch 0 began " + s.point());
                s.at(f, "touch 1 began " + s.point());
                for (int g = f + 1; g < end; ++g) {
                    s.at(g, "touch 0 moved " + s.point());
                    s.at(g, "touch 1 moved " + s.point());
                }
                s.at(end, "touch 0 ended " + s.point());
                s.at(end, "touch 1 ended " + s.point());
                busyUntil = end + 1;
            }
        }
        if (s.chance(0.015)) s.at(f, std::string("key ") + s.pick(keys));
        if (s.chance(0.008)) {
            std::string typed;
            for (int n = s.between(1, 8); n > 0; --n) typed += typedPieces[s.between(0, int(typedPieces.size()) - 1)];
            s.at(f, "type " + typed);
        }
        if (s.chance(0.005)) s.at(f, "wheel " + std::to_string(s.between(-3, 3)));
        if (s.chance(0.003)) {
            const std::string button = s.pick(padButtons);
            s.at(f, "pad 0 button " + button + " down");
            s.at(f + 1, "pad 0 button " + button + " up");
        }
        if (s.chance(0.002))
            s.at(f, std::string("pad 0 axis ") + s.pick(padAxes) + " " + (s.chance(0.5) ? "0.8" : "0"));
        if (s.chance(0.0005) && f + 6 < frames - 1) {
            s.at(f, "focus lost");
            s.at(f + 5, "focus gained");
        }
    }
    s.at(frames - 1, "quit");
    return s.text();
}

SoakReport runSoak(const SoakOptions& o, std::ostream& out) {
    SoakReport report;
    std::mt19937_64 random(o.seed);
    const bool ownDir = o.dataDir.empty();
    std::string root = (fs::temp_directory_path() / "tilegarden-soak-XXXXXX").string();
    if (!::mkdtemp(root.data())) {
        report.faults.push_back("cannot make a folder for the soak");
        return report;
    }
    const std::string data = ownDir ? root + "/data" : o.dataDir;
    fs::create_directories(data);
    out << "soak: seed " << o.seed << ", " << o.totalFrames << " frames in runs of " << o.framesPerRun << ", "
        << o.binary << ", data in " << data << std::endl;

    // The menu, and both level scenes of every slot: the single-player one and the shared screen.
    const int scenes[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    while (report.frames < o.totalFrames) {
        const int run = ++report.runs;
        const int frames = std::min(o.framesPerRun, o.totalFrames - report.frames);
        const int scene =
            scenes[std::uniform_int_distribution<int>(0, static_cast<int>(std::size(scenes)) - 1)(random)];
        const std::string replay = root + "/run-" + std::to_string(run) + ".txt";
        std::ofstream(replay) << soakReplay(random, frames, o.width, o.height);
        const auto started = std::chrono::steady_clock::now();
        const BinaryRun r = runBinary(o.binary,
                                      {"--headless", "--data-dir", data, "--scene", std::to_string(scene), "--size",
                                       std::to_string(o.width) + "x" + std::to_string(o.height), "--replay", replay,
                                       "--frames", std::to_string(frames), "--seed", std::to_string(run)},
                                      o.secondsPerRun);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Frames the game says it ran: a quit button pressed at random ends a run early.
        int played = 0;
        for (const std::string& line : r.lines)
            if (line.rfind("info: headless run: ", 0) == 0) played = std::atoi(line.c_str() + 20);
        report.frames += played;
        out << "run " << run << ": scene " << scene << ", " << played << " of " << frames << " frames, status "
            << r.status << ", " << static_cast<int>(seconds * 10) / 10.0 << " s" << std::endl;
        const std::string where =
            "run " + std::to_string(run) + " (scene " + std::to_string(scene) + ", replay " + replay + ")";
        auto fault = [&](const std::string& what) {
            report.faults.push_back(where + ": " + what);
            out << "FAULT " << report.faults.back() << std::endl;
        };
        if (played == 0) fault("played no frame");
        if (r.timedOut) fault("did not end within " + std::to_string(static_cast<int>(o.secondsPerRun)) + " s");
        if (r.signal) fault("ended on signal " + std::to_string(r.signal));
        if (r.status != 0) {
            fault("exit status " + std::to_string(r.status));
            for (const std::string& line : r.lines)
                if (line.find("error") != std::string::npos || line.find("ERROR") != std::string::npos)
                    out << "  " << line << std::endl;
        }
        for (int slot = 0; slot < 7; ++slot) {
            const std::string file = data + "/SaveFileSlot" + std::to_string(slot) + "_json.txt";
            std::error_code ec;
            if (!fs::exists(file, ec)) continue;
            // A deleted level leaves its file empty: no level to check.
            if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0) continue;
            ++report.slotFilesChecked;
            const BinaryRun check = runBinary(o.binary, {"--check-level", file}, 60);
            if (check.status != 0) {
                std::string said;
                for (const std::string& line : check.lines)
                    if (line.rfind("fault: ", 0) == 0 || line.find("error") != std::string::npos) said = line;
                fault("SaveFileSlot" + std::to_string(slot) + "_json.txt fails --check-level: " + said);
            }
        }
        if (!report.ok()) break;  // the data folder and the replays stay for a look
    }
    if (report.ok()) {
        std::error_code ec;
        if (ownDir) fs::remove_all(root, ec);
        out << "soak: " << report.runs << " runs, " << report.frames << " frames, " << report.slotFilesChecked
            << " slot files checked, no faults (seed " << o.seed << ")" << std::endl;
    } else {
        out << "soak: FAULT after " << report.frames << " frames; the replays and data stay in " << root
            << "; the same soak again: --seed " << o.seed << std::endl;
    }
    return report;
}

}  // namespace testing_support

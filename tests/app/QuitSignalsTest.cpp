// The real binary ended by the signals that ask a program to quit (a closed terminal, a
// logout, kill, Ctrl+C): headless and in a window, each runs the quit save once, and the exit
// status says whether it worked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct QuitSignals : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    std::string data = dir + "/data";
    void SetUp() override { fs::create_directories(data); }
    void TearDown() override { fs::remove_all(dir); }
    std::string slot0() const { return data + "/SaveFileSlot0_json.txt"; }
    std::string text(const std::string& path) const { return engine::Files::readWhole(path).text; }

    // Starts `argv` with its output in a file; its process id.
    pid_t start(const std::vector<std::string>& argv) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string out = dir + "/output.txt";
            std::freopen(out.c_str(), "w", stdout);
            std::freopen(out.c_str(), "a", stderr);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        return pid;
    }
    // Waits until `ready` holds, or the time is up.
    template <class Ready>
    static bool waitFor(Ready ready, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!ready()) {
            if (Clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The exit status, or -1 when it ended on a signal or did not end in time (then killed).
    static int exitStatus(pid_t pid, double seconds) {
        int raw = 0;
        const bool ended = waitFor([&] { return ::waitpid(pid, &raw, WNOHANG) == pid; }, seconds);
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            return -1;
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(QuitSignals, AHeadlessRunEndedByEachSignalKeepsItsPaint) {
    // Draws a closed door three cells above the avatar, opens the pause menu, then marks that
    // it has with a screenshot, and would run on for days of frames. The game's clock stands
    // still in the pause menu, so however long the signal takes to come (a loaded machine runs
    // the test late, while headless frames run on), no autosave can save the door first.
    const std::string replay = dir + "/paint.txt";
    const std::string marker = dir + "/painted.png";
    std::ofstream(replay) << "90 click DrawModeToggle\n93 click PaletteSlot7\n"
                          << "96 mouse down 286 592\n97 mouse up 286 592\n"
                          << "100 click PauseMenuToggle\n"
                          << "105 screenshot " << marker << "\n";
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGHUP, "SIGHUP"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& c : cases) {
        fs::remove(slot0());
        fs::remove(marker);
        const std::string log = dir + "/" + c.name + ".log";
        const pid_t pid = start({TG_BINARY, "--headless", "--scene", "1", "--data-dir", data, "--replay", replay,
                                 "--frames", "100000000", "--log", log});
        ASSERT_TRUE(waitFor([&] { return fs::exists(marker); }, 60)) << c.name << ": the door was not drawn";
        ASSERT_EQ(::kill(pid, c.signal), 0);
        EXPECT_EQ(exitStatus(pid, 60), 0) << c.name << ": " << text(dir + "/output.txt");
        EXPECT_NE(text(slot0()).find(",130.0.3,"), std::string::npos) << c.name << ": the door is saved";
        const std::string lines = text(log);
        const std::size_t quitting = lines.find(std::string("quitting on signal ") + c.name);
        ASSERT_NE(quitting, std::string::npos) << c.name;
        // The door was saved by the quit save, once, after the signal: no save before it (the
        // new level's first save, an autosave) held the door.
        const std::string save = "SaveLvlInfo(): lvlStructString:";
        int savesAfter = 0, doorsBefore = 0;
        for (std::size_t at = 0; (at = lines.find(save, at)) != std::string::npos; ++at) {
            if (at > quitting) {
                ++savesAfter;
                continue;
            }
            const std::size_t end = lines.find('\n', at);
            doorsBefore +=
                lines.substr(at, end == std::string::npos ? end : end - at).find(",130.0.3,") != std::string::npos;
        }
        EXPECT_EQ(savesAfter, 1) << c.name;
        EXPECT_EQ(doorsBefore, 0) << c.name << ": a save before the signal held the door";
        EXPECT_NE(lines.find("headless run: "), std::string::npos) << c.name << ": the run ended as a run does";
    }
}

TEST_F(QuitSignals, AWindowClosedByAHangUpSaves) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null"), 0)
        << "xvfb-run is missing: scripts/install-deps.sh installs it";
    // "15.0" is not how the game writes a camera size: a level written again says "15".
    { std::ofstream(slot0()) << "Farm|d|0Q0Q-10|15.0|11.0.0,"; }
    const std::string log = dir + "/window.log", pidFile = dir + "/pid";
    // The shell leaves its process id and becomes the game, so the signal reaches the game
    // itself, not the display server's wrapper.
    const pid_t wrapper =
        start({"sh", "-c",
               "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=x11 exec xvfb-run -a -s "
               "'-screen 0 1024x1024x24' sh -c 'echo $$ > " +
                   pidFile + "; exec \"$0\" \"$@\"' " + TG_BINARY + " --scene 1 --data-dir " + data + " --log " + log});
    ASSERT_TRUE(waitFor([&] { return text(log).find("window: video driver") != std::string::npos; }, 60))
        << text(dir + "/output.txt");
    ASSERT_TRUE(waitFor([&] { return text(log).find("default scene LoadLvlInfo()") != std::string::npos; }, 60));
    const pid_t game = std::stoi(text(pidFile));
    ASSERT_EQ(::kill(game, SIGHUP), 0);
    EXPECT_EQ(exitStatus(wrapper, 60), 0) << text(dir + "/output.txt");
    EXPECT_EQ(text(slot0()), "Farm|d|0Q0Q-10|15|11.0.0,") << "written by the quit save";
    EXPECT_NE(text(log).find("quitting on signal SIGHUP"), std::string::npos);
}

}  // namespace

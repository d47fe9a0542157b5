// The real game binary in a real window: under a virtual X display it opens the window, runs
// its frames through the window backend and quits cleanly; with no display it says so and
// stops.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Files.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string log, errors;
};

struct WindowRun : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    void TearDown() override { fs::remove_all(dir); }

    // `prefix` goes before the binary: the environment and the display server to run under.
    Outcome game(const std::string& prefix, const std::string& args) {
        const std::string cmd = prefix + " " + TG_BINARY + " --data-dir " + dir + "/data --log " + dir + "/log.txt " +
                                args + " > /dev/null 2> " + dir + "/stderr.txt";
        Outcome r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = engine::Files::readWhole(dir + "/log.txt").text;
        r.errors = engine::Files::readWhole(dir + "/stderr.txt").text;
        return r;
    }
};

TEST_F(WindowRun, OpensAWindowOnAnXDisplayRunsItsFramesAndQuits) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null"), 0)
        << "xvfb-run is missing: scripts/install-deps.sh installs it";
    const std::string shot = dir + "/menu.png";
    // The X and GL libraries keep some memory to the end of the process; in a sanitizer build
    // that would fail the run for leaks that are not the game's (every other run checks ours).
    const Outcome r = game(
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=x11 "
        "xvfb-run -a -s '-screen 0 1024x1024x24'",
        "--frames 40 --screenshot " + shot);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find("info: window: video driver x11, renderer "), std::string::npos) << r.log;
    // The menu scene ran in the window: its advertising start-up is in the log.
    EXPECT_NE(r.log.find("Zephra Ads Initialization Failed"), std::string::npos) << r.log;
    const std::string png = engine::Files::readWhole(shot).text;
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The desktop holds a window to the size hints it carries: the game's window says it may be
// made no smaller than where its labels stay legible.
TEST_F(WindowRun, TheWindowTellsTheDesktopHowSmallItMayBeMade) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null && command -v xprop > /dev/null"), 0)
        << "xvfb-run or xprop is missing: scripts/install-deps.sh installs them";
    const std::string hints = dir + "/hints.txt", script = dir + "/run.sh";
    // The game runs until its window's hints name a minimum size (10 s at most), then is told
    // to quit.
    std::ofstream(script) << TG_BINARY << " --data-dir " << dir << "/data --frames 3000 > /dev/null 2>&1 & g=$!\n"
                          << "for i in $(seq 100); do\n"
                          << "  xprop -name 'Tile Garden' WM_NORMAL_HINTS > " << hints
                          << " 2>/dev/null && grep -q 'minimum size' " << hints << " && break\n"
                          << "  sleep 0.1\n"
                          << "done\n"
                          << "kill $g; wait $g\n";
    const int raw = std::system(("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=x11 "
                                 "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x1024x24' sh " +
                                 script)
                                    .c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    const std::string said = engine::Files::readWhole(hints).text;
    EXPECT_NE(said.find("program specified minimum size: 304 by 540"), std::string::npos) << said;
}

// No sound device: SDL's dummy driver plays to nowhere, "none" is no driver at all. Either way
// the game plays its frames and quits cleanly, the second after one warning line.
TEST_F(WindowRun, WithoutASoundDeviceTheGameRunsAndExitsCleanly) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null"), 0);
    struct Case {
        const char* driver;
        const char* line;
    } cases[] = {{"dummy", "info: sound: playing on SDL_mixer"},
                 {"none", "warning: no sound device could be opened, the game runs silent: "}};
    for (const Case& c : cases) {
        const Outcome r = game(std::string("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                                           "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=") +
                                   c.driver + " xvfb-run -a -s '-screen 0 1024x1024x24'",
                               "--frames 40 --scene 1 --sound-log " + dir + "/sounds.txt");
        EXPECT_EQ(r.status, 0) << c.driver << ": " << r.errors;
        EXPECT_NE(r.log.find(c.line), std::string::npos) << c.driver << ": " << r.log.substr(0, 2000);
        int soundWarnings = 0;
        for (std::size_t at = r.errors.find("sound"); at != std::string::npos; at = r.errors.find("sound", at + 1))
            ++soundWarnings;
        EXPECT_LE(soundWarnings, 1) << r.errors;
        // The sounds are started (and logged) whether or not a card hears them.
        EXPECT_NE(engine::Files::readWhole(dir + "/sounds.txt").text.find(" ambience-grass "), std::string::npos);
    }
}

TEST_F(WindowRun, WithoutADisplayItSaysSoAndStops) {
    const Outcome r = game("SDL_VIDEODRIVER=dummy", "--frames 40");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("no display: run under a display server, or with --headless"), std::string::npos)
        << r.errors;
    EXPECT_EQ(r.log.find("window:"), std::string::npos) << "no window was opened";
}

}  // namespace

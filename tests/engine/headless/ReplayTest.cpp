// Replay files and the command line: errors stop the run before anything is written.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Replay.h"
#include "support/TestHost.h"

namespace {

// A status of -1 means the command could not be started or did not end by a normal exit.
struct RunResult {
    int status;
    std::string output;
};

// Runs the game through the shell and collects stdout and stderr together. The arguments are not
// quoted, so the shell splits them at blanks and a path in them must not contain any.
RunResult runGame(const std::string& args) {
    const std::string cmd = std::string(TG_BINARY) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    // Longer lines arrive in several pieces and are joined again. Each piece is appended as a C
    // string, so a raw NUL in the output would cut it short and fail an exact comparison.
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // Called only after the output has been read to its end, so the game never writes into a
    // closed pipe; it also yields the exit status.
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The text is a std::string so that it can hold a NUL. Such a case must give its length, or
// building it from the literal would stop at the NUL.
struct BadReplay {
    std::string text;
    std::string error;
};

TEST(ReplayParse, MalformedLinesNameFileAndLine) {
    const BadReplay cases[] = {
        {"0 mouse down 10 20\nx mouse up 1 2\n", "replay r.txt:2: expected a frame number, found 'x'"},
        {"# comment\n\n3 wiggle 1 2\n", "replay r.txt:3: unknown event 'wiggle'"},
        {"1 mouse down 10\n", "replay r.txt:1: mouse down expects X Y"},
        {"1 touch a began 1 2\n", "replay r.txt:1: touch expects a finger id, found 'a'"},
        {"1 touch 0 hovered 1 2\n",
         "replay r.txt:1: touch expects began, moved, stationary, ended or cancelled, found 'hovered'"},
        {"2 key Hyper\n", "replay r.txt:1: unknown key 'Hyper'"},
        {"2 key W sideways\n", "replay r.txt:1: key W expects down, up or nothing, found 'sideways'"},
        {"2 focus away\n", "replay r.txt:1: focus expects lost or gained, found 'away'"},
        {"2 pad -1 added\n", "replay r.txt:1: pad expects a pad id, found '-1'"},
        {"2 pad 0 button Z down\n", "replay r.txt:1: unknown pad button 'Z'"},
        {"2 pad 0 button A pressed\n", "replay r.txt:1: pad button A expects down or up, found 'pressed'"},
        {"2 pad 0 axis LeftX\n", "replay r.txt:1: pad axis LeftX expects a value, found ''"},
        {"2 pad 0 axis Wheel 1\n", "replay r.txt:1: unknown pad axis 'Wheel'"},
        {"2 pad 0 wiggle\n", "replay r.txt:1: pad expects added, removed, button or axis, found 'wiggle'"},
        {"2 choose backgroundDropdown\n", "replay r.txt:1: choose expects NAME INDEX"},
        {"-1 quit\n", "replay r.txt:1: expected a frame number, found '-1'"},
        {"4 quit now\n", "replay r.txt:1: quit takes nothing after it"},
        {"1 mouse down 1 2 thumb\n",
         "replay r.txt:1: mouse down X Y takes left, right or middle after it, found 'thumb'"},
        {"1 wheel up\n", "replay r.txt:1: wheel expects the notches turned (positive: away from the player)"},
        // What no screen and no run can hold is refused before anything runs.
        {"0 mouse down nan 20\n", "replay r.txt:1: (nan, 20) is not a point on or near a screen"},
        {"0 touch 1 began 10 -inf\n", "replay r.txt:1: (10, -inf) is not a point on or near a screen"},
        {"0 drag SaveButton 1e9 5\n", "replay r.txt:1: (1e9, 5) is not a point on or near a screen"},
        {"0 mouse move 32769 0\n", "replay r.txt:1: (32769, 0) is not a point on or near a screen"},
        {"1 wheel nan\n", "replay r.txt:1: wheel expects the notches turned (positive: away from the player)"},
        {"2 pad 0 axis LeftX inf\n", "replay r.txt:1: pad axis LeftX expects a value, found 'inf'"},
        {"100000001 quit\n", "replay r.txt:1: frame 100000001 is beyond the last frame a replay may use (100000000)"},
        {"2147483647 quit\n", "replay r.txt:1: frame 2147483647 is beyond the last frame a replay may use (100000000)"},
        {"2147483648 quit\n", "replay r.txt:1: expected a frame number, found '2147483648'"},
        // What a line echoes is cut to 300 characters, and a NUL shows rather than ending it.
        {std::string("2 key Re\0turn\n", 14), "replay r.txt:1: unknown key 'Re\\0turn'"},
        {"2 key " + std::string(5000, 'K') + "\n",
         "replay r.txt:1: unknown key '" + std::string(300, 'K') + "... [5000 characters in all]'"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The file name is used only in the message; parse gets the text itself, so no r.txt has
        // to exist.
        EXPECT_FALSE(engine::Replay::parse(c.text, "r.txt", error).has_value()) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ReplayLoad, AFileOverTheLimitIsRefusedUnread) {
    const std::string dir = testing_support::makeTempDir();
    const std::string path = dir + "/comments.txt";
    // Sparse: the size is what counts, and nothing of it is read.
    std::ofstream(path).close();
    // One byte over the limit, the smallest size that must be refused. The file has to exist
    // first, because resize_file does not create one.
    std::filesystem::resize_file(path, engine::Replay::maxFileBytes + 1);
    std::string error;
    EXPECT_FALSE(engine::Replay::load(path, error).has_value());
    EXPECT_EQ(error, "cannot read " + path + ": 67108865 bytes, more than the 67108864 such a file may hold");
    std::filesystem::remove_all(dir);
}

TEST(ReplayParse, GoodLinesAreAccepted) {
    std::string error;
    // Covers the accepted edges: coordinates of exactly 32768 either way, the last allowed frame
    // 100000000, and many events on one frame. A # after an event starts a comment, but in the
    // text of `type` it is kept.
    auto r = engine::Replay::parse(
        "# a session\n0 mouse down 10 20\n1 mouse move 11.5 20\n2 mouse up 11.5 20\n3 touch 7 began 1 2\n"
        "4 touch 7 stationary 1 2\n5 touch 7 ended 1 2\n6 type Farm #1 | with a bar\n7 key Return\n"
        "7 key W down\n7 key Space\n7 key Plus up # let go\n7 focus lost\n7 focus gained\n"
        "7 pad 0 added\n7 pad 0 button LeftShoulder down\n7 pad 0 axis LeftY -0.75\n7 pad 0 removed\n"
        "7 mouse down 3 4 right\n7 mouse up 3 4 middle # wheel next\n7 wheel -1.5\n7 key Control down\n7 key Alt down\n"
        "8 click SaveButton\n9 choose backgroundDropdown 2\n10 screenshot out.png\n11 mouse move -32768 32768\n"
        "100000000 quit\n",
        "r.txt", error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_EQ(r->lastFrame(), 100000000);
}

struct RecordsKeys : engine::Component {
    std::string typed;
    int quits = 0;
    void update() override { typed += input().typedText(); }
    void onApplicationQuit() override { ++quits; }
};

TEST(ReplayRun, TypedTextArrivesAndUnknownObjectsStopTheReplay) {
    testing_support::TestHost host{{.registerGame = false}};
    RecordsKeys* keys = nullptr;
    // The pointer is filled in when load builds the scene, so it is null until then.
    host.registerScene(0, [&](engine::Scene& s) { keys = &s.createObject("k").addComponent<RecordsKeys>(); });
    host.load(0);
    std::string error;
    // Parsing succeeds although no such button exists: object names are looked up only when their
    // frame is run.
    auto replay = engine::Replay::parse("0 type héllo # not a comment\n2 click NoSuchButton\n", "r.txt", error);
    ASSERT_TRUE(replay);
    for (int f = 0; f < 2; ++f) {
        // The events go in before the frame is played, so components see them in that same frame's
        // update.
        ASSERT_TRUE(replay->run(f, host.engine(), host.backend(), error)) << error;
        host.frame();
    }
    EXPECT_EQ(keys->typed, "héllo # not a comment");
    EXPECT_FALSE(replay->run(2, host.engine(), host.backend(), error));
    // The two numbers differ in meaning: r.txt:2 is the line in the file, and frame 2 is the frame
    // it was due on. They merely happen to be equal here.
    EXPECT_EQ(error, "replay r.txt:2: click: no UI object named NoSuchButton on screen at frame 2");
}

// What a held key and a pad look like frame by frame, as a component reads them.
struct RecordsHolds : engine::Component {
    // One entry for each update, so the index is the frame number.
    std::vector<std::string> frames;
    void update() override {
        const engine::Gamepad* pad = input().pads().find(4);
        std::string f = input().keyHeld(engine::Key::W) ? "W" : "-";
        // The axis is written in whole hundredths, so 0.5 reads as "pad50" and the strings hold no
        // float digits.
        f += pad ? " pad" + std::to_string(static_cast<int>(pad->axis(engine::PadAxis::LeftY) * 100)) : " nopad";
        if (pad && pad->buttonDown(engine::PadButton::Start)) f += " start";
        frames.push_back(f);
    }
};

TEST(ReplayRun, KeysHeldAcrossFramesAndPadLinesArrive) {
    testing_support::TestHost host{{.registerGame = false}};
    RecordsHolds* rec = nullptr;
    host.registerScene(0, [&](engine::Scene& s) { rec = &s.createObject("r").addComponent<RecordsHolds>(); });
    host.load(0);
    std::string error;
    // Frame 1 has no line for W, so the key must stay held by itself, and its axis line brings in
    // pad 4 without an `added` line before it. Frame 2 has no axis line, so the stick must keep
    // its 0.5.
    auto replay = engine::Replay::parse(
        "0 key W down\n1 pad 4 axis LeftY 0.5\n2 key W up\n2 pad 4 button Start down\n3 pad 4 removed\n"
        "4 key W down\n5 focus lost\n",
        "r.txt", error);
    ASSERT_TRUE(replay) << error;
    for (int f = 0; f < 6; ++f) {
        ASSERT_TRUE(replay->run(f, host.engine(), host.backend(), error)) << error;
        host.frame();
    }
    // The last entry shows that losing focus lets go of W, although the replay has no `key W up`
    // after frame 4.
    EXPECT_EQ(rec->frames,
              (std::vector<std::string>{"W nopad", "W pad50", "- pad50 start", "- nopad", "W nopad", "- nopad"}));
}

TEST(CommandLine, BadInputStopsWithOneLineBeforeAnythingIsWritten) {
    // The data folder is only named here, not created, so its existence after a run proves that
    // the game wrote something.
    const std::string dir = testing_support::makeTempDir() + "/data";
    // The replay files are named beside the folder ("data-bad-replay.txt"), not inside it, because
    // writing them must not create it.
    const std::string replay = dir + "-bad-replay.txt";
    std::ofstream(replay) << "0 mouse down 1 2\n1 jump\n";
    const std::string farReplay = dir + "-far-replay.txt";
    std::ofstream(farReplay) << "0 mouse down inf 3\n";
    const std::string nulReplay = dir + "-nul-replay.txt";
    std::ofstream(nulReplay) << std::string("0 key Ret\0urn\n", 15);
    struct Case {
        std::string args, line;
    };
    // Echoed text is cut after 300 characters. For the long flag the two dashes count, which
    // leaves 298 of the x's, and the full length is given as 4002.
    const Case cases[] = {
        {"--bogus", "tilegarden: error: unknown flag '--bogus'\n"},
        {"--frames", "tilegarden: error: --frames expects a value\n"},
        {"--size 10by20", "tilegarden: error: --size expects WxH in pixels (16 to 16384), found '10by20'\n"},
        {"--scene 15", "tilegarden: error: --scene expects a build index from 0 to 14, found '15'\n"},
        {"--replay /nonexistent/r.txt", "tilegarden: error: replay file not found: /nonexistent/r.txt\n"},
        {"--replay " + replay, "tilegarden: error: replay " + replay + ":2: unknown event 'jump'\n"},
        {"--replay " + farReplay,
         "tilegarden: error: replay " + farReplay + ":1: (inf, 3) is not a point on or near a screen\n"},
        // The line is written whole, a NUL shown as one, and an echo is cut.
        {"--replay " + nulReplay, "tilegarden: error: replay " + nulReplay + ":1: unknown key 'Ret\\0urn'\n"},
        {"--" + std::string(4000, 'x'),
         "tilegarden: error: unknown flag '--" + std::string(298, 'x') + "... [4002 characters in all]'\n"},
    };
    for (const Case& c : cases) {
        RunResult r = runGame("--headless --data-dir " + dir + " " + c.args);
        EXPECT_NE(r.status, 0) << c.args;
        // Compares the whole output, so a second message or a stray line from any stage of
        // start-up fails the case too.
        EXPECT_EQ(r.output, c.line) << c.args;
        // All cases share one folder name, so this has to hold after each run; a folder left by
        // one case would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(dir)) << "nothing may be written for " << c.args;
    }
}

TEST(CommandLine, UnwritableDataDirectoryIsReportedWithItsPath) {
    // The parent of the data folder is a regular file, so creating the folder fails for any user,
    // even one whom file permissions would not stop.
    const std::string file = testing_support::makeTempDir() + "/file";
    std::ofstream(file) << "x";
    RunResult r = runGame("--headless --frames 1 --data-dir " + file + "/data");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(file + "/data"), std::string::npos) << r.output;
}

}  // namespace

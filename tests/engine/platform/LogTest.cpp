// The log: lines cost nothing when nobody reads them; the console shows long lines cut, the
// log file and the sinks get them whole; a frame's lines are written when it ends, and none
// is lost when the program exits or crashes before.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/CapturedStderr.h"
#include "support/TestHost.h"

using engine::Log;
using engine::LogLevel;

namespace {

// Gives each test a temporary folder of its own and starts it with the stderr echo off. The log is
// reached through static calls, so what a test sets on it lasts into the next one unless it is put
// back.
struct LogFixture : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    void SetUp() override { Log::setEchoToStderr(false); }
    void TearDown() override {
        // Done before the folder goes, so the log no longer points at a file inside it.
        Log::setFile("");
        std::filesystem::remove_all(dir);
    }
};

TEST_F(LogFixture, ALineIsMadeOnlyWhenSomethingTakesIt) {
    int made = 0;
    const std::string level(5000, 'x');
    // Captures by reference, so `made` counts how often the log really asked for the text.
    auto make = [&] {
        ++made;
        return "SaveLvlInfo(): lvlStructString:" + level;
    };
    EXPECT_FALSE(Log::wants(LogLevel::Info));
    Log::lazy(LogLevel::Info, make);
    EXPECT_EQ(made, 0) << "no console, no file, no sink: the text is never built";
    {
        // Scoped to this block on purpose: once the capture is gone, the log file set below is the
        // only taker left, and the third call tests it alone.
        engine::LogCapture capture;
        EXPECT_TRUE(Log::wants(LogLevel::Info));
        Log::lazy(LogLevel::Info, make);
        EXPECT_EQ(made, 1);
        ASSERT_EQ(capture.texts().size(), 1u);
        EXPECT_EQ(capture.texts()[0], "SaveLvlInfo(): lvlStructString:" + level);
    }
    ASSERT_TRUE(Log::setFile(dir + "/game.log"));
    Log::lazy(LogLevel::Info, make);
    EXPECT_EQ(made, 2) << "a log file takes it";
}

TEST_F(LogFixture, TheConsoleCutKeepsTheStartAndTellsTheLength) {
    const std::string words = "default scene LoadLvlInfo(), fileString is:";
    // All ASCII, so bytes and characters agree here and `substr` can work out the cut. The words
    // are 43 characters and the text 2029: the console shows the words and 257 characters of the
    // text, then gives 2072 as the length.
    const std::string text = "My farm|Two walls|0Q0Q-10|15|" + std::string(2000, '1');
    const std::string whole = words + text;
    ASSERT_TRUE(Log::setFile(dir + "/game.log"));
    engine::LogCapture capture;
    testing_support::CapturedStderr console(dir + "/stderr.txt");
    Log::info(words, text);
    Log::info("short line");
    const std::string shown = console.text();

    // The limit and the length cover words and text joined; the "info: " in front counts towards
    // neither.
    const std::string cut = "info: " + whole.substr(0, 300) + " ... [" + std::to_string(whole.size()) +
                            " characters in all; --log FILE keeps whole lines]\ninfo: short line\n";
    EXPECT_EQ(shown, cut);
    EXPECT_EQ(engine::Files::readWhole(dir + "/game.log").text, "info: " + whole + "\ninfo: short line\n");
    // Sinks receive the bare message, without the level prefix that the console and the file
    // carry.
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{whole, "short line"}));
}

// The lines of a frame as the fill logs them: a cell's two placement lines.
std::vector<std::string> placementLines(int cells) {
    std::vector<std::string> lines;
    for (int i = 0; i < cells; ++i) {
        lines.push_back("starting SetWhicheverBackgroundTile()");
        // The index makes each pair different, so a lost or swapped pair shows up in a comparison.
        lines.push_back("Chosen tile is whatever " + std::to_string(i));
    }
    return lines;
}

// Renders lines `from` up to but not including `to`. The default -1 turns into the largest size_t,
// and the min brings it down to the number of lines, so a `to` past the end is harmless.
std::string asLogged(const std::vector<std::string>& lines, std::size_t from = 0, std::size_t to = -1) {
    std::string out;
    for (std::size_t i = from; i < std::min(to, lines.size()); ++i) out += "info: " + lines[i] + "\n";
    return out;
}

TEST_F(LogFixture, AFramesConsoleShowsItsFirstLinesAndCountsTheRestWhileTheFileKeepsAll) {
    struct Case {
        // Passed to placementLines as its cell count, so the log gets twice as many lines.
        int lines;
        std::string note;  // the console's last line, empty when every line shows
    };
    // With fifty lines shown, 26 cells make 52 lines and leave 2 over; 40401 make 80802 and leave
    // 80752, written with a thousands comma.
    const Case cases[] = {
        {25, ""},  // exactly the fifty lines the console shows a frame
        {26, "\u2026 2 more lines this frame; --log FILE keeps them all"},
        {40401, "\u2026 80,752 more lines this frame; --log FILE keeps them all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A file for each case, so the whole-file comparison below never meets an earlier case's
        // lines.
        const std::string file = dir + "/game-" + std::to_string(c.lines) + ".log";
        ASSERT_TRUE(Log::setFile(file));
        engine::LogCapture capture;
        testing_support::CapturedStderr console(dir + "/stderr.txt");
        const std::vector<std::string> lines = placementLines(c.lines);
        Log::beginFrame();
        for (const std::string& line : lines) Log::info(line);
        Log::endFrame();
        // Logged after endFrame, so it must show even when the frame used up its fifty lines, and
        // it comes after the note.
        Log::info("the next frame's line");
        std::string expected = asLogged(lines, 0, Log::consoleLinesPerFrame);
        // The note belongs to the console alone; the file comparison below has no such line.
        if (!c.note.empty()) expected += "info: " + c.note + "\n";
        EXPECT_EQ(console.text(), expected + "info: the next frame's line\n");
        EXPECT_EQ(engine::Files::readWhole(file).text, asLogged(lines) + "info: the next frame's line\n");
        EXPECT_EQ(capture.lines().size(), lines.size() + 1) << "sinks get every line";
    }
}

TEST_F(LogFixture, WarningsAndErrorsAreWrittenAtOnceAndAlwaysShow) {
    ASSERT_TRUE(Log::setFile(dir + "/game.log"));
    Log::setProgramName("tilegarden");
    testing_support::CapturedStderr console(dir + "/stderr.txt");
    Log::beginFrame();
    // Sixty lines, ten more than the console shows in a frame.
    const std::vector<std::string> lines = placementLines(30);
    for (const std::string& line : lines) Log::info(line);
    Log::warning("the names cache could not be read");
    // Written with everything before it, before the frame ends.
    EXPECT_EQ(engine::Files::readWhole(dir + "/game.log").text,
              asLogged(lines) + "warning: the names cache could not be read\n");
    Log::error("the level could not be saved");
    Log::endFrame();
    // TearDown does not reset the name, so it is cleared here for the tests that follow.
    Log::setProgramName("");
    // The warning and the error show although the fifty lines are used up, and they are not
    // counted: the note says 10, not 12. The program name stands before them on the console only,
    // not in the file.
    EXPECT_EQ(console.text(), asLogged(lines, 0, 50) +
                                  "tilegarden: warning: the names cache could not be read\n"
                                  "tilegarden: error: the level could not be saved\n"
                                  "info: \u2026 10 more lines this frame; --log FILE keeps them all\n");
}

// A program that ends in the middle of a frame, by an exit or a crash, leaves every line it
// logged in the file, in order.
TEST_F(LogFixture, ALogFileKeepsEveryLineOfAFrameCutShortByAnExitOrACrash) {
    struct Case {
        const char* what;
        void (*end)();
        int signal;  // 0: the child exits
    };
    const Case cases[] = {
        {"exit", [] { std::exit(3); }, 0},
        {"abort", [] { std::abort(); }, SIGABRT},
        {"segmentation fault", [] { std::raise(SIGSEGV); }, SIGSEGV},
    };
    const std::vector<std::string> lines = placementLines(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The signal number names the file, so every case needs a different one.
        const std::string file = dir + "/" + std::to_string(c.signal) + ".log";
        // fork copies unwritten stdio buffers; without this flush the child's std::exit could
        // write the parent's pending output a second time.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Keeps the deliberate crashes from leaving core files behind.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // The child leaves by _exit, with a status of its own, so it never runs on into the
            // parent's test code or exit handlers.
            if (!Log::setFile(file)) ::_exit(99);
            // No endFrame follows: all 4000 lines belong to a frame still open when the child
            // ends.
            Log::beginFrame();
            for (const std::string& line : lines) Log::info(line);
            c.end();
            ::_exit(98);
        }
        int status = 0;
        // Waiting comes before reading the file, as the child may still be writing until it has
        // ended.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A sanitizer build's own crash report may end the child with a status instead.
        if (c.signal)
            EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.signal) ||
                        (WIFEXITED(status) && WEXITSTATUS(status) != 98 && WEXITSTATUS(status) != 0))
                << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        EXPECT_EQ(engine::Files::readWhole(file).text, asLogged(lines));
    }
}

TEST(LogConsoleText, CountsAndCutsWholeCharacters) {
    struct Case {
        std::string words, text, shown;
    };
    // 300 characters in 600 bytes, to tell a limit on characters from one on bytes.
    const std::string e300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "\xC3\xA9";  // é, two bytes
        return s;
    }();
    // Exactly 300 characters pass uncut, as in 6 + 294. The limit runs over words and text
    // together, so it can fall in either: 299 + 11 is cut after the first character of the text,
    // 310 + 4 inside the words.
    const Case cases[] = {
        {"", std::string(300, 'a'), std::string(300, 'a')},
        {"words ", std::string(294, 'a'), "words " + std::string(294, 'a')},
        {"", e300, e300},  // 600 bytes, but 300 characters: whole
        // The 300th character would end half-way through "é" if bytes were counted.
        {std::string(299, 'a'), "\xC3\xA9" + std::string(10, 'b'),
         std::string(299, 'a') + "\xC3\xA9 ... [310 characters in all; --log FILE keeps whole lines]"},
        {"", e300 + "\xC3\xA9z", e300 + " ... [302 characters in all; --log FILE keeps whole lines]"},
        {std::string(310, 'w'), "tail",
         std::string(300, 'w') + " ... [314 characters in all; --log FILE keeps whole lines]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::consoleText(c.words, c.text), c.shown) << c.words.size() << "+" << c.text.size();
}

}  // namespace

// The log: lines cost nothing when nobody reads them; the console shows long lines cut, the
// log file and the sinks get them whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/CapturedStderr.h"
#include "support/TestHost.h"

using engine::Log;
using engine::LogLevel;

namespace {

// The log's settings are static, so SetUp turns the console echo off and each test adds the takers
// it needs: a log file, a capture or a redirected stderr. TearDown detaches the file before
// deleting the folder it lies in. The tests then compare what each taker received, and the last
// group checks the console's cutting rule directly without the fixture.
struct LogFixture : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    void SetUp() override { Log::setEchoToStderr(false); }
    void TearDown() override {
        Log::setFile("");
        std::filesystem::remove_all(dir);
    }
};

TEST_F(LogFixture, ALineIsMadeOnlyWhenSomethingTakesIt) {
    int made = 0;
    const std::string level(5000, 'x');
    auto make = [&] {
        // Counting the calls shows whether the text was built at all, which the output alone could
        // not tell.
        ++made;
        return "SaveLvlInfo(): lvlStructString:" + level;
    };
    EXPECT_FALSE(Log::wants(LogLevel::Info));
    Log::lazy(LogLevel::Info, make);
    EXPECT_EQ(made, 0) << "no console, no file, no sink: the text is never built";
    {
        // The capture lives only in this block, so the log file further down is tested as the sole
        // taker.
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
    const std::string text = "My farm|Two walls|0Q0Q-10|15|" + std::string(2000, '1');
    const std::string whole = words + text;
    ASSERT_TRUE(Log::setFile(dir + "/game.log"));
    engine::LogCapture capture;
    testing_support::CapturedStderr console(dir + "/stderr.txt");
    Log::info(words, text);
    Log::info("short line");
    const std::string shown = console.text();

    // The cut counts 300 characters over words and text joined, without the "info: " prefix. The
    // text is plain ASCII, so its size in bytes is also its number of characters.
    const std::string cut = "info: " + whole.substr(0, 300) + " ... [" + std::to_string(whole.size()) +
                            " characters in all; --log FILE keeps whole lines]\ninfo: short line\n";
    EXPECT_EQ(shown, cut);
    EXPECT_EQ(engine::Files::readWhole(dir + "/game.log").text, "info: " + whole + "\ninfo: short line\n");
    // A capture gets the bare message, while the console and the file put the level in front.
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{whole, "short line"}));
}

TEST(LogConsoleText, CountsAndCutsWholeCharacters) {
    struct Case {
        std::string words, text, shown;
    };
    const std::string e300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "\xC3\xA9";  // é, two bytes
        return s;
    }();
    // The limit applies to both parts together: 6 + 294 is exactly 300 and stays whole. The totals
    // reported are those before the cut, such as 299 + 1 + 10 = 310, and in the last case the
    // words alone pass the limit, so nothing of the tail is shown.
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

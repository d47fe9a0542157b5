// The command line as a desktop program's: --help prints the README's list of flags,
// --version the version, and every warning and error line names the program.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/RunGame.h"
#include "support/TestHost.h"

namespace {

using testing_support::runGame;

// Collects long flags as a set, so order and repeats do not count. A match ends on a letter:
// "[--data-dir DIR]" yields "--data-dir".
std::set<std::string> flagsIn(const std::string& text) {
    std::set<std::string> flags;
    const std::regex flag("--[a-z][a-z-]*[a-z]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), flag); it != std::sregex_iterator(); ++it)
        flags.insert(it->str());
    return flags;
}

// Returns the text from the heading up to the next second-level heading, or to the end of the file
// if none follows. A missing file or heading gives an empty string.
std::string readmeCommandLineSection() {
    std::ifstream in(std::string(TG_FIXTURES) + "/../../README.md");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const auto from = text.find("## Command line");
    const auto to = text.find("\n## ", from + 1);
    return from == std::string::npos ? std::string() : text.substr(from, to - from);
}

TEST(CommandLine, HelpPrintsTheReadmesFlagsAndExitsZero) {
    const auto help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: tilegarden [--data-dir DIR]", 0), 0u) << help.out;

    const std::string readme = readmeCommandLineSection();
    ASSERT_FALSE(readme.empty()) << "README.md has no Command line section";
    EXPECT_EQ(flagsIn(help.out), flagsIn(readme)) << help.out;
    EXPECT_TRUE(flagsIn(help.out).count("--version"));
    // The usage lines at the top name what the README's synopsis names, not only the list.
    const std::string helpUsage = help.out.substr(0, help.out.find("\n\n"));
    const auto block = readme.find("```\n");
    ASSERT_NE(block, std::string::npos) << "the Command line section has no synopsis";
    const std::string readmeUsage = readme.substr(block + 4, readme.find("```", block + 4) - block - 4);
    EXPECT_EQ(flagsIn(helpUsage), flagsIn(readmeUsage)) << helpUsage;
}

TEST(CommandLine, VersionPrintsOneLineAndExitsZero) {
    const auto v = runGame("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.err, "");
    // regex_match has to cover the whole output, so a missing newline or a second line fails.
    EXPECT_TRUE(std::regex_match(v.out, std::regex("tilegarden [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << v.out;
}

TEST(CommandLine, EveryWarningAndErrorLineStartsWithTheProgramName) {
    const std::string dir = testing_support::makeTempDir();
    const std::string replay = dir + "/missing-button.txt";
    // The click is on the script's first line, hence the ":1:" in the expected error; the 2 is not
    // a line number.
    std::ofstream(replay) << "2 click NoSuchButton\n";
    // A level scene with no slot file warns while it loads, then the replay fails.
    const auto run = runGame("--headless --scene 1 --data-dir " + dir + "/data --replay " + replay);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tilegarden: error: replay " + replay + ":1: click: no UI object named NoSuchButton"),
              std::string::npos)
        << run.err;
    std::istringstream lines(run.err);
    int diagnostics = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("info: ", 0) == 0) continue;
        EXPECT_EQ(line.rfind("tilegarden: ", 0), 0u) << line;
        ++diagnostics;
    }
    // Without a minimum the loop would also pass on empty output. The load warning and the replay
    // error make two.
    EXPECT_GE(diagnostics, 2) << run.err;
    std::filesystem::remove_all(dir);
}

}  // namespace

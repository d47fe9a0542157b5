// `tilegarden --check-level FILE`: the report a player can attach to a bug report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/platform/Files.h"
#include "game/world/LevelCheck.h"
#include "support/TestHost.h"

namespace {

// A status of -1 stands for a pipe that did not open or a checker that did not exit normally, so
// it can match none of the statuses expected below.
struct CheckRun {
    std::string out;
    int status = -1;
};

// Runs the built binary through the shell and collects its standard output; standard error is
// dropped, so messages sent there never reach out. The path goes in single quotes, which lets it
// hold spaces but not an apostrophe.
CheckRun runChecker(const std::string& path) {
    const std::string command = std::string(TG_BINARY) + " --check-level '" + path + "' 2>/dev/null";
    CheckRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    const int raw = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

const std::string fixtures = std::string(TG_FIXTURES) + "/levels/";

TEST(LevelCheck, ReportsASoundLevel) {
    const CheckRun run = runChecker(fixtures + "worked_example.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "name: My farm\n"
              "description: Two walls and a fire\n"
              "spawn: 2.5 -1 -10\n"
              "ground: 3\n"
              "liquid: 1\n"
              "waterfall: 0\n"
              "cliffFace: 0\n"
              "cliffEdge: 0\n"
              "collider: 2\n"
              "skipped: 0\n"
              "fault: none\n");
}

TEST(LevelCheck, ReportsWhereADamagedLevelBreaks) {
    const std::string path = fixtures + "damaged_entry.txt";
    const std::string before = engine::Files::readWhole(path).text;
    const CheckRun run = runChecker(path);
    // Two ground, two collider and one skipped entry make up the five that stand before the faulty
    // entry 6.
    EXPECT_EQ(run.status, 1);
    // Counted up to the fault: the repeated cell counts twice, code 29 is skipped.
    EXPECT_EQ(run.out,
              "name: Old farm\n"
              "description: a fence, a well\n"
              "spawn: 1 2 -10\n"
              "ground: 2\n"
              "liquid: 0\n"
              "waterfall: 0\n"
              "cliffFace: 0\n"
              "cliffEdge: 0\n"
              "collider: 2\n"
              "skipped: 1\n"
              "fault: piece 4 entry 6: \"11.x.1\" is not an entry code.x.y of three whole numbers\n");
    // Compared with the text read before the run, since a checker that mended the file would
    // destroy the evidence.
    EXPECT_EQ(engine::Files::readWhole(path).text, before) << "the checker changes nothing";
}

// The empty file gets status 0 here, while the empty text in TextCases gets 1: emptiness has a
// meaning for a file on disk that it lacks for bare level text.
TEST(LevelCheck, AnEmptyFileIsADeletedSlotNotAFault) {
    const std::string dir = testing_support::makeTempDir();
    const std::string path = dir + "/SaveFileSlot4_json.txt";
    ASSERT_TRUE(engine::Files::writeWhole(path, ""));
    const CheckRun run = runChecker(path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, path + ": holds no level (empty file)\n");
    std::filesystem::remove_all(dir);
}

// Status 2 keeps a file that cannot be read apart from status 1, a file that was read and found
// faulty.
TEST(LevelCheck, UnreadableFileIsStatusTwo) {
    EXPECT_EQ(runChecker(fixtures + "no_such_level.txt").status, 2);
    EXPECT_EQ(runChecker(fixtures).status, 2) << "a directory is no level file";
}

struct TextCase {
    const char* text;
    int status;
    const char* lastLines;  // the report from the "skipped" line on
};

// Calls the check in-process, without a file. Pieces are numbered from 0 and entries from 1: in
// "a|b|c|d|11.0.0," the bad spawn "c" is piece 2, and in "11.0.0,12.1.0" the unfinished part is
// entry 2.
TEST(LevelCheck, TextCases) {
    const TextCase cases[] = {
        {"||0Q0Q-10|15|", 0, "skipped: 0\nfault: none\n"},
        {"", 1, "skipped: 0\nfault: piece 1: missing: the text has 1 piece where a level has 5\n"},
        {"a|b|0Q0Q-10|15|11.0.0,12.1.0", 1,
         "skipped: 0\nfault: piece 4 entry 2: \"12.1.0\" after the last \",\" is not a finished entry\n"},
        {"a|b|0Q0Q-10|15|996.0.0,999.0.0,", 0, "skipped: 2\nfault: none\n"},
        {"a|b|c|d|11.0.0,", 1, "skipped: 0\nfault: piece 2: \"c\" is not a spawn xQyQz of three numbers\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        EXPECT_EQ(game::checkLevelText(c.text, out), c.status);
        const std::string report = out.str();
        const std::size_t at = report.find("skipped: ");
        // Has to end the test here, because substr throws when its start is npos.
        ASSERT_NE(at, std::string::npos) << report;
        EXPECT_EQ(report.substr(at), c.lastLines);
    }
    // A spawn that cannot be read is reported as none, not as a default position.
    std::ostringstream out;
    game::checkLevelText("a|b|c|d|11.0.0,", out);
    EXPECT_NE(out.str().find("spawn: none\n"), std::string::npos) << out.str();
}

}  // namespace

// A short soak of the real binary (make soak runs the long one under the sanitizers): a few
// thousand frames of random play through the menu and the levels, every slot file it leaves
// checked with the game's own reader.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "support/ConcurrencySoak.h"
#include "support/Soak.h"

namespace {

TEST(Soak, AFewThousandFramesOfRandomPlayLeaveOnlySoundLevels) {
    testing_support::SoakOptions o;
    o.seed = 14;
    o.binary = TG_BINARY;
    o.totalFrames = 4000;
    o.framesPerRun = 800;
    o.secondsPerRun = 300;
    std::ostringstream out;
    const testing_support::SoakReport report = testing_support::runSoak(o, out);
    EXPECT_TRUE(report.ok()) << out.str();
    EXPECT_GE(report.frames, o.totalFrames);
    EXPECT_GT(report.slotFilesChecked, 0) << "the soak made levels and left them\n" << out.str();
}

// The short form of `make soak`'s concurrency soak: a few seconds of two games and imports on
// one data folder, killed with kill -9 at random, leave every file whole and in agreement.
TEST(Soak, TwoGamesAndImportsKilledAtRandomLeaveEveryFileWhole) {
    testing_support::ConcurrencySoakOptions o;
    o.binary = TG_BINARY;
    o.seed = 23;
    o.seconds = 5;
    std::ostringstream out;
    const testing_support::ConcurrencySoakReport report = testing_support::runConcurrencySoak(o, out);
    EXPECT_TRUE(report.ok()) << out.str();
    EXPECT_GT(report.kills, 3) << "processes were killed\n" << out.str();
    EXPECT_GT(report.runs - report.kills - report.refusedHeld, 3) << "and some ran to their end\n" << out.str();
    EXPECT_GE(report.filesChecked, 7);
    std::cout << out.str();
}

}  // namespace

// A short soak of the real binary (make soak runs the long one under the sanitizers): a few
// thousand frames of random play through the menu and the levels, every slot file it leaves
// checked with the game's own reader.
#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace

// Playing together over a bad network: 10% of the packets lost, 0 to 100 ms of delay each way
// (so packets overtake each other) and a few doubled, inside network namespaces the test makes
// itself (tests/app/netlab/bad-network.sh). Every guest ends with the host's level. Needs root
// and the namespace tools; where it cannot make namespaces it is skipped, saying why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestHost.h"

namespace {

TEST(BadNetwork, LossDelayAndDuplicatesLeaveEveryGuestWithTheHostsLevel) {
    const std::string dir = testing_support::makeTempDir();
    const std::string script = std::string(TG_FIXTURES) + "/../app/netlab/bad-network.sh";
    const std::string out = dir + "/lab.out";
    const int raw =
        std::system(("bash '" + script + "' '" + TG_BINARY + "' '" + dir + "' >'" + out + "' 2>&1").c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream said;
    said << std::ifstream(out).rdbuf();
    std::filesystem::remove_all(dir);
    if (status == 77) GTEST_SKIP() << said.str();
    EXPECT_EQ(status, 0) << said.str();
}

}  // namespace

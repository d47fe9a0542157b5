// Runs the real game binary in a child process, the way a player or a script starts it: its
// exit status, what it printed, how long it took at most, and the most memory it held.
//
//   BinaryRun run = runGameBinary({"--headless", "--data-dir", dir, "--frames", "3"});
//   EXPECT_EQ(run.status, 0);
//   EXPECT_LE(run.peakMegabytes(), 512);
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct BinaryRun {
    int status = -1;         // exit status; -1 when it ended on a signal or did not end
    int signal = 0;          // the signal that ended it, if one did
    bool timedOut = false;   // killed after the time allowed
    long peakKilobytes = 0;  // most resident memory it held
    // Its standard output and error, in the order written, without the (very long) lines
    // that log whole level texts.
    std::vector<std::string> lines;

    long peakMegabytes() const { return peakKilobytes / 1024; }
    bool printed(const std::string& line) const;
};

// The game binary of this build. `addressSpaceMegabytes` (when above 0) limits the memory the
// child may map, as a small device would.
BinaryRun runGameBinary(const std::vector<std::string>& args, double secondsAllowed = 120,
                        long addressSpaceMegabytes = 0);
BinaryRun runBinary(const std::string& binary, const std::vector<std::string>& args, double secondsAllowed = 120,
                    long addressSpaceMegabytes = 0);

// Whether this build runs under AddressSanitizer (its memory figures are not the game's own).
constexpr bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

}  // namespace testing_support

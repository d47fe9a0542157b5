// A soak of the real game binary: headless runs, each from a scene (the menu or a slot's level)
// with a replay of random play (touches and drags, mouse presses of every button, the wheel,
// pinches, typing, keys, gamepads, the window losing focus), all in one data directory, so
// levels made in one run are opened in the next. After every run each slot file it left must
// pass --check-level. The seed is printed first: the same seed plays the same soak again.
//
//   SoakOptions o;
//   o.seed = 14;
//   o.binary = "build-asan/tilegarden";
//   SoakReport r = runSoak(o, std::cout);
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

struct SoakOptions {
    std::uint64_t seed = 1;
    std::string binary;        // the game binary (the sanitizer build for a real soak)
    std::string dataDir;       // empty: a fresh temporary directory, removed afterwards
    int totalFrames = 100000;  // split over the runs
    int framesPerRun = 2500;
    int width = 540, height = 960;
    double secondsPerRun = 900;  // a run taking longer is a hang
};

struct SoakReport {
    int runs = 0;
    int frames = 0;
    int slotFilesChecked = 0;
    // One line per fault: the run, its scene, what went wrong and where its replay is kept.
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
};

// The replay of one run: `frames` frames of random play on a width x height screen, ending
// with a quit.
std::string soakReplay(std::mt19937_64& random, int frames, int width, int height);

SoakReport runSoak(const SoakOptions& options, std::ostream& out);

}  // namespace testing_support

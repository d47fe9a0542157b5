// `make soak`: the soaks of the real game binary, from the command line:
//   tilegarden_soak [--seed N] [--frames N] [--frames-per-run N] [--binary PATH] [--data-dir DIR]
//       random play, one run after another (tests/support/Soak.h)
//   tilegarden_soak --concurrency SECONDS [--seed N] [--binary PATH] [--data-dir DIR]
//       two games and imports on one data folder, killed at random (tests/support/ConcurrencySoak.h)
// Exit status 0 when no run failed.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/ConcurrencySoak.h"
#include "support/Soak.h"

int main(int argc, char** argv) {
    testing_support::SoakOptions o;
    double concurrencySeconds = 0;
    o.binary = TG_BINARY;
    o.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "tilegarden_soak: " << flag << " expects a value\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--seed")
            o.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--frames")
            o.totalFrames = std::atoi(value.c_str());
        else if (flag == "--frames-per-run")
            o.framesPerRun = std::atoi(value.c_str());
        else if (flag == "--binary")
            o.binary = value;
        else if (flag == "--data-dir")
            o.dataDir = value;
        else if (flag == "--concurrency")
            concurrencySeconds = std::atof(value.c_str());
        else {
            std::cerr << "tilegarden_soak: unknown flag " << flag << "\n";
            return 2;
        }
    }
    if (o.totalFrames <= 0 || o.framesPerRun <= 0) {
        std::cerr << "tilegarden_soak: --frames and --frames-per-run expect whole numbers above 0\n";
        return 2;
    }
    if (concurrencySeconds > 0) {
        testing_support::ConcurrencySoakOptions c;
        c.binary = o.binary;
        c.seed = o.seed;
        c.seconds = concurrencySeconds;
        c.dataDir = o.dataDir;
        return testing_support::runConcurrencySoak(c, std::cout).ok() ? 0 : 1;
    }
    return testing_support::runSoak(o, std::cout).ok() ? 0 : 1;
}

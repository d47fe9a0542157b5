// How a run starts a game played together from its command line: --host hands the level
// scene what to host with, --join joins before the first frame of a headless run (the run
// then starts in the host's level, or ends at once with status 2 and one line saying why) or,
// in a window, opens the join page and joins from there. A headless run that hosts or joins
// paces its frames to real time, so scripted runs of several processes meet: from its first
// frame with --host or --join, or from the frame its replay starts hosting in the pause menu
// or joins from the join page.
#pragma once

#include <string>

#include "app/lib/CommandLine.h"

namespace engine {
class Runtime;
}

namespace app {

// Puts the together flags into the run's settings.
void applyTogetherSettings(const Options& options, engine::Runtime& runtime);
// Headless --join: joins now. The scene to start in, or -1 with `error` saying why not.
int joinBeforeFirstFrame(const Options& options, engine::Runtime& runtime, std::string& error);

// Whether the run is in a game played together now: its level hosts one, or it has joined one.
bool playsTogether(const engine::Runtime& runtime);

// Keeps frames to real time: each call waits until the frames of `frameSeconds` since the
// first call's frame have passed since that call.
class FramePacer {
public:
    explicit FramePacer(double frameSeconds) : frameSeconds_(frameSeconds) {}
    void waitFor(int frame);

private:
    double frameSeconds_;
    double start_ = -1;
    int firstFrame_ = 0;
};

}  // namespace app

// The process-wide context every component reaches through its scene: clock, input, files,
// preferences, random numbers, on-screen keyboard, sound, scenes, and the quit request.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/RunObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {

class Runtime {
public:
    explicit Runtime(std::string dataDir, unsigned long long seed = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time time;
    Input input;
    Files files;
    Prefs prefs;
    Random random;
    Keyboard keyboard;
    // Silent until the application gives it a device and the game's sounds.
    Audio audio;
    SceneManager scenes;
    // Settings from the command line and the environment (for example "adsGameId").
    std::map<std::string, std::string> settings;
    // What lives across scenes (see RunObjects.h).
    RunObjects runObjects;

    Scene* activeScene() const { return scenes.active(); }

    // Asks the application to end after this frame; components get onApplicationQuit first.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Something the run was asked to do did not happen (a save when the game quit, a
    // screenshot): one line each, reported again at the end and in the exit status.
    void noteRunFault(std::string what) { runFaults_.push_back(std::move(what)); }
    const std::vector<std::string>& runFaults() const { return runFaults_; }

private:
    bool quitRequested_ = false;
    std::vector<std::string> runFaults_;
};

}  // namespace engine

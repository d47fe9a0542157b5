// The main loop, the same for the window and for headless runs:
//   1 events -> Input   2 time   3 physics   4 UI events   5 start/update   6 routines
//   7 render            8 destroyed objects, then a pending scene load
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/scene/Runtime.h"

namespace engine {

class Engine {
public:
    Engine(Runtime& runtime, Backend& backend) : runtime_(runtime), backend_(backend) {}

    Runtime& runtime() { return runtime_; }
    Backend& backend() { return backend_; }

    // Loads the first scene at once (it is built and woken before the first frame).
    bool start(int buildIndex);
    // Runs one frame; false once the application should end.
    bool runFrame();
    // The application quit: every component of the active scene gets onApplicationQuit.
    void quit();

    // Called at the start of every frame with its number (0 for the first), before events are
    // gathered: headless replays push their events here.
    void setBeforeFrame(std::function<void(int frame)> hook) { beforeFrame_ = std::move(hook); }
    // A screenshot of this frame, written after it is drawn.
    void requestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }
    int frameNumber() const { return frame_; }
    bool hasQuit() const { return quit_; }

private:
    Runtime& runtime_;
    Backend& backend_;
    std::function<void(int)> beforeFrame_;
    std::vector<std::string> screenshots_;
    int frame_ = -1;
    bool quit_ = false;
};

}  // namespace engine

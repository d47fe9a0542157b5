// The backend of headless runs and tests: a virtual clock, scripted input pushed by a
// replay or a test, and offscreen rendering only when a screenshot is asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/input/Input.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    // Draws the scene offscreen into a PNG; provided by the renderer.
    using ScreenshotFn = std::function<bool(Scene* scene, Runtime& runtime, const std::string& path)>;

    HeadlessBackend(int width, int height, double frameTime) : width_(width), height_(height), frameTime_(frameTime) {}

    bool isHeadless() const override { return true; }
    void pollEvents(Input& input) override;
    double frameSeconds() override { return frameTime_; }
    void present(Scene*, Runtime&) override {}
    bool screenshot(Scene* scene, Runtime& runtime, const std::string& path) override;

    // Delivered at the next frame, in order.
    void push(RawEvent e) { queued_.push_back(std::move(e)); }
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    double frameTime() const { return frameTime_; }
    void setScreenshotFn(ScreenshotFn fn) { screenshotFn_ = std::move(fn); }
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int w, int h);

private:
    int width_, height_;
    double frameTime_;
    bool sizeSent_ = false;
    std::vector<RawEvent> queued_;
    ScreenshotFn screenshotFn_;
};

}  // namespace engine

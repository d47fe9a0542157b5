// An in-process headless game for scene tests: builds a registered scene, feeds scripted
// input frame by frame on a virtual clock, and reads the files and log lines it leaves.
//
//   TestHost host;                 // fresh data directory, the game's scenes registered
//   host.load(1);                  // slot 0's single-player scene
//   host.click("PauseMenuToggle"); // press now, release in the next frame
//   host.wait(1.6);
//   EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), "...");
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace testing_support {

struct HostOptions {
    int width = 540;
    int height = 960;
    double frameTime = 1.0 / 60.0;
    std::string dataDir;       // empty: a new temporary directory, removed afterwards
    bool registerGame = true;  // register the game's scenes
    unsigned long long seed = 1;
};

class TestHost {
public:
    explicit TestHost(HostOptions options = {});
    ~TestHost();

    engine::Runtime& rt() { return *runtime_; }
    engine::Engine& engine() { return *engine_; }
    engine::HeadlessBackend& backend() { return *backend_; }
    engine::Scene& scene();
    engine::LogCapture& log() { return log_; }
    const std::string& dataDir() const { return dataDir_; }

    // Registers a scene of the test's own.
    void registerScene(int buildIndex, std::function<void(engine::Scene&)> builder);
    // Builds the scene at once (awake has run, no frame yet).
    void load(int buildIndex);
    // Runs frames; scripted input queued before is delivered in the first of them.
    void frame(int count = 1);
    // Runs frames until `seconds` of virtual (real) time have passed.
    void wait(double seconds);
    // Ends the run as an application quit (components get onApplicationQuit).
    void quit();

    // Scripted input for the next frame (screen pixels, bottom-left origin).
    void mouseDown(engine::Vec2 p);
    void mouseMove(engine::Vec2 p);
    void mouseUp(engine::Vec2 p);
    void touch(int id, engine::RawEvent::Kind kind, engine::Vec2 p);
    void type(const std::string& text);
    void key(engine::Key k);  // press now, release next frame
    // A key goes down or comes up in the next frame.
    void keyDown(engine::Key k);
    void keyUp(engine::Key k);
    // In the next frame: gamepad `id` is plugged in or pulled out, one of its buttons goes down
    // or comes up, one of its axes moves to `value`.
    void padPlugged(int id, bool in);
    void padButton(int id, engine::PadButton b, bool down);
    void padAxis(int id, engine::PadAxis a, float value);
    void push(engine::RawEvent e) { backend_->push(std::move(e)); }
    // Press at the centre of the UI object named `name` in the next frame, release in the one
    // after (both frames run). Fails the test when the object is not on screen.
    void click(const std::string& name);
    // Where a UI object is on screen, if it is laid out.
    std::optional<engine::Rect> screenRectOf(const std::string& name);
    // A world point to screen pixels through the camera on the object named `camera`.
    engine::Vec2 worldToScreen(const std::string& camera, engine::Vec3 world);
    // Screen pixels at the centre of cell (x, y) seen by the camera on object `camera`.
    engine::Vec2 cellToScreen(const std::string& camera, int x, int y);

    std::string path(const std::string& fileName) const;
    std::string readFile(const std::string& fileName) const;
    bool fileExists(const std::string& fileName) const;
    void writeFile(const std::string& fileName, const std::string& text) const;

private:
    HostOptions options_;
    std::string dataDir_;
    bool ownDir_ = false;
    engine::LogCapture log_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
};

// Where tests send the probes that look for hosted games: the loopback network, never a real
// one (the game itself sends them to 255.255.255.255).
inline constexpr const char* loopbackBroadcast = "127.255.255.255";

// A fresh empty temporary directory (removed by the caller).
std::string makeTempDir();

}  // namespace testing_support

/*
 * Drives a real engine run inside a test process, with a headless backend standing in for window,
 * input and screen. The constructor settles the data directory, then builds runtime, backend and
 * engine in that order, and the destructor takes them down in reverse. The input methods only
 * queue raw events on the backend; they take effect once a frame runs through frame, wait, key or
 * click. Lookups by object name work on the active scene, so a scene must be loaded first.
 */
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/scene/ScreenRectSource.h"
#include "support/SceneSet.h"

namespace testing_support {

// mkdtemp creates the directory and writes the chosen name over the six X's in place, so it needs
// the string's own writable buffer. An empty result means the directory could not be made.
std::string makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tilegarden-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

TestHost::TestHost(HostOptions options) : options_(std::move(options)) {
    // Only the variable's presence counts: TG_TEST_LOG=0 turns the echo on too.
    engine::Log::setEchoToStderr(std::getenv("TG_TEST_LOG") != nullptr);
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = makeTempDir();
        // Marks the directory for removal in the destructor. One passed in by the caller is left
        // alone, so a later host can open the same files.
        ownDir_ = true;
    }
    runtime_ = std::make_unique<engine::Runtime>(dataDir_, options_.seed);
    // A join page opened by a test looks for games on the loopback network only.
    runtime_->settings["discoveryAddress"] = loopbackBroadcast;
    runtime_->prefs.load();
    if (options_.registerGame) registerGame(*runtime_);
    backend_ = std::make_unique<engine::HeadlessBackend>(options_.width, options_.height, options_.frameTime);
    backend_->setScreenshotFn(screenshotFunction());
    engine_ = std::make_unique<engine::Engine>(*runtime_, *backend_);
    // The screen size is known from the first frame on; components built before it read it too.
    runtime_->input.setScreenSize(options_.width, options_.height);
}

TestHost::~TestHost() {
    // The engine was built on references to the other two, so it goes first. The directory goes
    // last, once nothing that might use it is left.
    engine_.reset();
    backend_.reset();
    runtime_.reset();
    if (ownDir_) {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

engine::Scene& TestHost::scene() {
    engine::Scene* s = runtime_->activeScene();
    // Throws because gtest's ASSERT macros need a function returning void.
    if (!s) throw std::runtime_error("TestHost: no scene is loaded");
    return *s;
}

void TestHost::registerScene(int buildIndex, std::function<void(engine::Scene&)> builder) {
    runtime_->scenes.registerScene(buildIndex, "TestScene" + std::to_string(buildIndex), std::move(builder));
}

// A failed ASSERT leaves only this function; the calling test runs on unless it checks for the
// failure itself.
void TestHost::load(int buildIndex) { ASSERT_TRUE(engine_->start(buildIndex)) << "scene " << buildIndex; }

void TestHost::frame(int count) {
    for (int i = 0; i < count; ++i) engine_->runFrame();
}

void TestHost::wait(double seconds) {
    // The small allowance keeps rounding in the clock from costing an extra frame: at 1/60 s a
    // frame, wait(0.5) should end after 30 frames, not 31. Zero or negative seconds run no frame.
    const double until = runtime_->time.realtime() + seconds - 1e-9;
    while (runtime_->time.realtime() < until) engine_->runFrame();
}

void TestHost::quit() { engine_->quit(); }

// Queues a move to the same point first, so the pointer is already there when the press arrives.
void TestHost::mouseDown(engine::Vec2 p) {
    engine::RawEvent move{engine::RawEvent::Kind::MouseMove};
    move.position = p;
    backend_->push(move);
    engine::RawEvent e{engine::RawEvent::Kind::MouseDown};
    e.position = p;
    backend_->push(e);
}

void TestHost::mouseMove(engine::Vec2 p) {
    engine::RawEvent e{engine::RawEvent::Kind::MouseMove};
    e.position = p;
    backend_->push(e);
}

void TestHost::mouseUp(engine::Vec2 p) {
    engine::RawEvent e{engine::RawEvent::Kind::MouseUp};
    e.position = p;
    backend_->push(e);
}

void TestHost::touch(int id, engine::RawEvent::Kind kind, engine::Vec2 p) {
    engine::RawEvent e{kind};
    e.id = id;
    e.position = p;
    backend_->push(e);
}

void TestHost::type(const std::string& text) {
    engine::RawEvent e{engine::RawEvent::Kind::Text};
    e.text = text;
    backend_->push(e);
}

void TestHost::key(engine::Key k) {
    keyDown(k);
    frame();
    // Only queued here: the key stays down until the caller runs another frame.
    keyUp(k);
}

void TestHost::keyDown(engine::Key k) {
    engine::RawEvent e{engine::RawEvent::Kind::KeyDown};
    e.key = k;
    backend_->push(e);
}

void TestHost::keyUp(engine::Key k) {
    engine::RawEvent e{engine::RawEvent::Kind::KeyUp};
    e.key = k;
    backend_->push(e);
}

void TestHost::padPlugged(int id, bool in) {
    engine::RawEvent e{in ? engine::RawEvent::Kind::PadAdded : engine::RawEvent::Kind::PadRemoved};
    e.id = id;
    backend_->push(e);
}

void TestHost::padButton(int id, engine::PadButton b, bool down) {
    engine::RawEvent e{down ? engine::RawEvent::Kind::PadButtonDown : engine::RawEvent::Kind::PadButtonUp};
    e.id = id;
    e.padButton = b;
    backend_->push(e);
}

void TestHost::padAxis(int id, engine::PadAxis a, float value) {
    engine::RawEvent e{engine::RawEvent::Kind::PadAxisMotion};
    e.id = id;
    e.padAxis = a;
    e.value = value;
    backend_->push(e);
}

// Takes the first active object of that name in scene order. If that one has no component giving a
// screen rectangle, the result is empty, even when a later object shares the name.
std::optional<engine::Rect> TestHost::screenRectOf(const std::string& name) {
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* o : scene().objectsInOrder())
        if (o->name() == name && o->activeInHierarchy()) {
            found = o;
            break;
        }
    if (!found) return std::nullopt;
    for (auto& c : found->components())
        if (auto* src = dynamic_cast<engine::ScreenRectSource*>(c.get())) return src->screenRect();
    return std::nullopt;
}

void TestHost::click(const std::string& name) {
    auto r = screenRectOf(name);
    ASSERT_TRUE(r.has_value()) << "no UI object named " << name << " on screen";
    // Worked out once, so the release lands on the pressed point even if the object moves during
    // the first frame.
    const engine::Vec2 p = r->center();
    mouseDown(p);
    frame();
    mouseUp(p);
    frame();
}

engine::Vec2 TestHost::worldToScreen(const std::string& camera, engine::Vec3 world) {
    engine::SceneObject* o = scene().find(camera);
    engine::Camera* cam = o ? o->getComponent<engine::Camera>() : nullptr;
    if (!cam) throw std::runtime_error("TestHost: no camera on object " + camera);
    return cam->worldToScreen(world);
}

engine::Vec2 TestHost::cellToScreen(const std::string& camera, int x, int y) {
    // Half a cell is added to reach the centre: cell (2, 3) becomes world point (2.5, 3.5, 0).
    return worldToScreen(camera, {x + 0.5f, y + 0.5f, 0});
}

std::string TestHost::path(const std::string& fileName) const { return dataDir_ + "/" + fileName; }

std::string TestHost::readFile(const std::string& fileName) const {
    // Passes on only the text; use fileExists where a missing file must be told from an empty one.
    return engine::Files::readWhole(path(fileName)).text;
}

bool TestHost::fileExists(const std::string& fileName) const { return engine::Files::exists(path(fileName)); }

void TestHost::writeFile(const std::string& fileName, const std::string& text) const {
    ASSERT_TRUE(engine::Files::writeWhole(path(fileName), text).ok);
}

}  // namespace testing_support

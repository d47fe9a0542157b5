// Helpers for the UI tests: components that write down every UI event they get, in order,
// into a shared log ("Name:event"), and small builders for test screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"
#include "support/TestHost.h"

namespace uitest {

using EventLog = std::shared_ptr<std::vector<std::string>>;

// The log is shared: the test and its recorders hold the same vector, so it can still be read
// after the scene with the recorders has gone.
inline EventLog newLog() { return std::make_shared<std::vector<std::string>>(); }

// Records the pointer events of the object it is added to. Give several objects recorders with the
// same log to check the order of events between them, for example that one gets "exit" before
// another gets "enter".
class PressRecorder : public engine::Component,
                      public engine::ui::HandlesPointerEnter,
                      public engine::ui::HandlesPointerExit,
                      public engine::ui::HandlesPointerDown,
                      public engine::ui::HandlesPointerUp,
                      public engine::ui::HandlesPointerClick {
public:
    explicit PressRecorder(EventLog log) : log_(std::move(log)) {}
    void onPointerEnter(engine::ui::PointerEvent&) override { add("enter"); }
    void onPointerExit(engine::ui::PointerEvent&) override { add("exit"); }
    void onPointerDown(engine::ui::PointerEvent&) override { add("down"); }
    void onPointerUp(engine::ui::PointerEvent&) override { add("up"); }
    void onPointerClick(engine::ui::PointerEvent& e) override {
        add("click");
        lastClickCount = e.clickCount;
    }
    // Holds the count from the latest click only and is 0 until the first one; earlier counts are
    // overwritten.
    int lastClickCount = 0;

private:
    void add(const char* what) { log_->push_back(object().name() + ":" + what); }
    EventLog log_;
};

// Drag moves are folded, so the number of "drag" lines is not the number of moves. A run is broken
// as soon as another line enters the shared log: if a drop is logged between two moves of A,
// "A:drag" appears twice.
class DragRecorder : public engine::Component,
                     public engine::ui::HandlesPotentialDrag,
                     public engine::ui::HandlesBeginDrag,
                     public engine::ui::HandlesDrag,
                     public engine::ui::HandlesEndDrag {
public:
    explicit DragRecorder(EventLog log) : log_(std::move(log)) {}
    void onPotentialDrag(engine::ui::PointerEvent&) override { add("potential"); }
    void onBeginDrag(engine::ui::PointerEvent&) override { add("begin"); }
    void onDrag(engine::ui::PointerEvent&) override {
        // Drag moves come every frame; one line for a run of them keeps the logs readable.
        if (log_->empty() || log_->back() != object().name() + ":drag") add("drag");
    }
    void onEndDrag(engine::ui::PointerEvent&) override { add("end"); }

private:
    void add(const char* what) { log_->push_back(object().name() + ":" + what); }
    EventLog log_;
};

// Belongs on the object that receives the drop. The log line carries the receiver's name, while
// the dragged object is kept in dropped.
class DropRecorder : public engine::Component, public engine::ui::HandlesDrop {
public:
    explicit DropRecorder(EventLog log) : log_(std::move(log)) {}
    void onDrop(engine::ui::PointerEvent& e) override {
        log_->push_back(object().name() + ":drop");
        dropped = e.dragTarget;
    }
    // Not owned, and null until a drop arrives; it must not be followed after the dragged object
    // has been destroyed.
    engine::SceneObject* dropped = nullptr;

private:
    EventLog log_;
};

// Moves are kept out of the log and go into two lists, because tests need their time and
// direction. The remaining events are logged by name.
class NavRecorder : public engine::Component,
                    public engine::ui::HandlesMove,
                    public engine::ui::HandlesSubmit,
                    public engine::ui::HandlesCancel,
                    public engine::ui::HandlesSelect,
                    public engine::ui::HandlesDeselect,
                    public engine::ui::HandlesScroll {
public:
    explicit NavRecorder(EventLog log) : log_(std::move(log)) {}
    void onMove(engine::ui::AxisEvent& e) override {
        moveTimes.push_back(time().realtime());
        moveDirs.push_back(e.moveDir);
    }
    void onSubmit(engine::ui::BaseEvent&) override { add("submit"); }
    void onCancel(engine::ui::BaseEvent&) override { add("cancel"); }
    void onSelect(engine::ui::BaseEvent&) override { add("select"); }
    void onDeselect(engine::ui::BaseEvent&) override { add("deselect"); }
    void onScroll(engine::ui::PointerEvent&) override { add("scroll"); }
    // Filled in step with moveDirs: entry i of both lists describes the same move, so clear them
    // together.
    std::vector<double> moveTimes;
    std::vector<engine::ui::MoveDirection> moveDirs;

private:
    void add(const char* what) { log_->push_back(object().name() + ":" + what); }
    EventLog log_;
};

// The point is in screen pixels, not canvas units. A missing rectangle throws with the name in the
// message, so a mistyped name ends the test there instead of sending a pointer to a wrong place.
inline engine::Vec2 centreOf(testing_support::TestHost& host, const std::string& name) {
    auto r = host.screenRectOf(name);
    if (!r) throw std::runtime_error("no UI object named " + name + " on screen");
    return r->center();
}

// 540 x 960 gives a canvas scale of 0.5, and expected pixel values in the tests rely on that. The
// frame time is in seconds. With registerGame off, a test registers its own scene, usually under
// testScene, before loading it.
inline testing_support::HostOptions testScreen(double frameTime = 1.0 / 60.0) {
    testing_support::HostOptions o;
    o.width = 540;
    o.height = 960;
    o.frameTime = frameTime;
    o.registerGame = false;
    return o;
}

// Test scenes use build indices the game does not.
constexpr int testScene = 100;

}  // namespace uitest

// The game's input module driven like a player: fingers and mouse on a small test screen with
// two buttons (A and B), a draggable picture and a drop slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui_input/MyInputModule.h"
#include "scenes/common/UiFactory.h"

using engine::RawEvent;
using engine::Vec2;
using testing_support::TestHost;
namespace ui = scenes::ui;

namespace {

// Joins the scene to the test: buildScreen fills in the buttons and hooks up the counters, and the
// recorders write into the log that the test reads. The buttons belong to the scene, so their
// pointers are good just as long as that scene is loaded. Clicks are counted apart from the log,
// through onClick, so a test can check the button's own callbacks as well as the events sent to
// it.
struct Screen {
    uitest::EventLog log = uitest::newLog();
    engine::ui::Button* a = nullptr;
    engine::ui::Button* b = nullptr;
    int aClicks = 0;
    int bClicks = 0;
};

// A and B side by side near the top, a draggable picture "Tile" and a slot "Slot" below them,
// the lower half of the screen empty (the "map").
void buildScreen(engine::Scene& s, Screen& out) {
    engine::SceneObject& root = ui::makeCanvasRoot(s);
    // A spans x 100 to 500 and B 580 to 980, so a pointer at the centre of one is well clear of
    // the other.
    out.a = &ui::button(root, "A", {100, 1500, 400, 200}, "A");
    out.b = &ui::button(root, "B", {580, 1500, 400, 200}, "B");
    // The recorder sits on the same object as the Button, so both hear the same pointer events.
    out.a->object().addComponent<uitest::PressRecorder>(out.log);
    out.b->object().addComponent<uitest::PressRecorder>(out.log);
    // The callbacks refer to the Screen itself, so it must keep its address while the buttons can
    // be clicked. Tests that reset it assign a new value in place, which keeps the reference good.
    out.a->onClick.push_back([&out] { ++out.aClicks; });
    out.b->onClick.push_back([&out] { ++out.bClicks; });
    auto& tile = ui::image(root, "Tile", {100, 1100, 200, 200}, engine::noSprite);
    tile.object().addComponent<uitest::DragRecorder>(out.log);
    auto& slot = ui::panel(root, "Slot", {700, 1100, 200, 200});
    slot.addComponent<uitest::DropRecorder>(out.log);
}

class MyInputModuleTest : public ::testing::Test {
protected:
    // Builds a new host and scene, so a test may call it again for each case. It clears the log
    // but not the click counters; a test that loops has to reset the Screen itself before the next
    // call. A smaller frameTime gives finer timing.
    void start(double frameTime = 1.0 / 60.0) {
        host = std::make_unique<TestHost>(uitest::testScreen(frameTime));
        host->registerScene(uitest::testScene, [this](engine::Scene& s) { buildScreen(s, screen); });
        host->load(uitest::testScene);
        // One frame lets the scene start up, and clearing the log afterwards leaves just the
        // events the test causes.
        host->frame();
        screen.log->clear();
    }
    engine::ui::EventSystem& events() { return host->scene().service<engine::ui::EventSystem>(); }
    game::MyInputModule& module() { return *host->scene().findComponent<game::MyInputModule>(); }
    Vec2 at(const std::string& name) { return uitest::centreOf(*host, name); }
    // Returns a copy, so a result kept in a variable doesn't change with later frames.
    std::vector<std::string> log() const { return *screen.log; }
    // Pushes a single edge: the key counts as held until the opposite edge is pushed, which the
    // repeat test relies on.
    void key(engine::Key k, bool down) {
        RawEvent e{down ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp};
        e.key = k;
        host->push(e);
    }
    void focus(bool gained) { host->push(RawEvent{gained ? RawEvent::Kind::FocusGained : RawEvent::Kind::FocusLost}); }

    std::unique_ptr<TestHost> host;
    Screen screen;
    const Vec2 emptyArea{270, 200};
};

TEST_F(MyInputModuleTest, FieldsStartWithTheirDefaults) {
    start();
    // This module is attached to no scene and sees no frames, so its values are the ones it was
    // constructed with.
    game::MyInputModule fresh;
    EXPECT_EQ(fresh.m_HorizontalAxis, "Horizontal");
    EXPECT_EQ(fresh.m_VerticalAxis, "Vertical");
    EXPECT_EQ(fresh.m_SubmitButton, "Submit");
    EXPECT_EQ(fresh.m_CancelButton, "Cancel");
    // Ten actions a second is the 0.1 s between repeated moves, and the delay below is the half
    // second before the first repeat. The held-direction test measures both.
    EXPECT_FLOAT_EQ(fresh.m_InputActionsPerSecond, 10);
    EXPECT_FLOAT_EQ(fresh.m_RepeatDelay, 0.5f);
    EXPECT_FALSE(fresh.m_ForceModuleActive);
    EXPECT_EQ(fresh.consecutiveMoveCount(), 0);
    EXPECT_EQ(fresh.prevActionTime(), 0);
    EXPECT_EQ(fresh.lastMoveVector(), (Vec2{0, 0}));
    EXPECT_EQ(fresh.GetCurrentFocusedObject(), nullptr);
    EXPECT_EQ(fresh.inputPointerEvent(), nullptr);
    EXPECT_EQ(fresh.inputMode(), game::MyInputModule::InputMode::Mouse);
    EXPECT_FALSE(fresh.ForceAutoSelect());
    EXPECT_TRUE(fresh.ShouldIgnoreEventsOnNoFocus());
    // The setter changes the flag that forceModuleActive() reads, which was false until here.
    fresh.setAllowActivationOnMobileDevice(true);
    EXPECT_TRUE(fresh.forceModuleActive());
    // The scene's module is the one the event system runs.
    EXPECT_EQ(events().currentModule(), &module());
}

TEST_F(MyInputModuleTest, TapWithinOneFrameSendsEnterDownUpClickExitInOrder) {
    start();
    // Both events are queued before any frame runs, as with a tap shorter than one frame. The
    // landing must not be lost, or the button would get no click.
    host->touch(3, RawEvent::Kind::TouchDown, at("A"));
    host->touch(3, RawEvent::Kind::TouchUp, at("A"));
    host->frame();
    // The finger's lift is seen in the frame after its landing.
    EXPECT_EQ(log(), (std::vector<std::string>{"A:enter", "A:down"}));
    host->frame();
    EXPECT_EQ(log(), (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(screen.aClicks, 1);
    // The lifted finger leaves nothing behind: the next frame is quiet.
    host->frame();
    // The size is enough here: the five entries were compared just above, and the log only grows.
    EXPECT_EQ(log().size(), 5u);
}

TEST_F(MyInputModuleTest, SecondMouseClickCountsAsDoubleOnlyWithinThreeTenths) {
    struct Case {
        double gap;
        int expected;
    };
    // One gap lies on each side of the 0.3 s limit: 0.2 s makes the second click a double, 0.4 s
    // starts a new count at 1.
    for (Case c : {Case{0.2, 2}, Case{0.4, 1}}) {
        SCOPED_TRACE(c.gap);
        start();
        // Fetched anew in each pass, because start() replaces the scene that owns the recorder.
        auto* rec = host->scene().find("A")->getComponent<uitest::PressRecorder>();
        host->mouseDown(at("A"));
        host->frame();
        host->mouseUp(at("A"));
        host->frame();
        EXPECT_EQ(rec->lastClickCount, 1);
        // The press and release above already took two frames of 1/60 s. Taking them off puts the
        // second press about c.gap after the first: for 0.2 s the wait is 0.167 s.
        host->wait(c.gap - 2.0 / 60.0);
        host->mouseDown(at("A"));
        host->frame();
        host->mouseUp(at("A"));
        host->frame();
        EXPECT_EQ(rec->lastClickCount, c.expected);
        // Both presses run onClick whatever the click count says.
        EXPECT_EQ(screen.aClicks, 2);
        // Sets the counters back to zero, otherwise the second pass would find four clicks instead
        // of two. The next start() hands the new log to the new recorders.
        screen = Screen{};
    }
}

TEST_F(MyInputModuleTest, ReleasingOverAnotherControlClicksNeither) {
    for (bool byTouch : {true, false}) {
        SCOPED_TRACE(byTouch ? "touch" : "mouse");
        start();
        if (byTouch) {
            host->touch(1, RawEvent::Kind::TouchDown, at("A"));
            host->frame();
            // The move gets a frame of its own, so the pointer is already over B when the release
            // comes.
            host->touch(1, RawEvent::Kind::TouchMove, at("B"));
            host->frame();
            host->touch(1, RawEvent::Kind::TouchUp, at("B"));
        } else {
            host->mouseDown(at("A"));
            host->frame();
            host->mouseMove(at("B"));
            host->frame();
            host->mouseUp(at("B"));
        }
        host->frame();
        // Kept in one variable so that begin() and end() belong to the same vector; each call of
        // log() makes another copy.
        const auto l = log();
        EXPECT_EQ(std::count(l.begin(), l.end(), "A:down"), 1);
        // The release still goes to A, which took the press, even though the pointer is over B.
        EXPECT_EQ(std::count(l.begin(), l.end(), "A:up"), 1);
        EXPECT_EQ(std::count(l.begin(), l.end(), "A:click"), 0);
        EXPECT_EQ(std::count(l.begin(), l.end(), "B:click"), 0);
        EXPECT_EQ(screen.aClicks + screen.bClicks, 0);
        screen = Screen{};
    }
}

TEST_F(MyInputModuleTest, DropReachesTheSlotBeforeTheDragEnds) {
    start();
    const Vec2 from = at("Tile"), to = at("Slot");
    host->touch(2, RawEvent::Kind::TouchDown, from);
    host->frame();
    for (int i = 1; i <= 5; ++i) {
        // Five equal steps, the last one exactly on the slot's centre, so the finger is over the
        // slot before it lifts.
        host->touch(2, RawEvent::Kind::TouchMove, from + (to - from) * (i / 5.0f));
        host->frame();
    }
    host->touch(2, RawEvent::Kind::TouchUp, to);
    host->frame();
    // Five moves leave a single Tile:drag entry, so the log shows the order of the phases and not
    // the number of drag events.
    EXPECT_EQ(log(), (std::vector<std::string>{"Tile:potential", "Tile:begin", "Tile:drag", "Slot:drop", "Tile:end"}));
    auto* slot = host->scene().find("Slot")->getComponent<uitest::DropRecorder>();
    EXPECT_EQ(slot->dropped, host->scene().find("Tile"));
}

TEST_F(MyInputModuleTest, DragBeginsOnlyOnceTheFingerHasTravelledTenPixels) {
    start();
    const Vec2 from = at("Tile");
    host->touch(2, RawEvent::Kind::TouchDown, from);
    host->frame();
    // The root of 36 + 49 is about 9.2, just short of the threshold, so the press has announced a
    // possible drag but not begun one.
    host->touch(2, RawEvent::Kind::TouchMove, from + Vec2{6, 7});  // 9.2 px
    host->frame();
    EXPECT_EQ(log(), (std::vector<std::string>{"Tile:potential"}));
    // The root of 36 + 64 is 10, so the threshold itself counts. The distance is measured from
    // where the finger landed: this step is just 1 px from the previous place, yet the drag
    // begins.
    host->touch(2, RawEvent::Kind::TouchMove, from + Vec2{6, 8});  // exactly 10 px
    host->frame();
    EXPECT_EQ(log(), (std::vector<std::string>{"Tile:potential", "Tile:begin", "Tile:drag"}));
    // Released over empty screen: no drop, the drag just ends.
    host->touch(2, RawEvent::Kind::TouchUp, emptyArea);
    host->frame();
    const auto l = log();
    EXPECT_EQ(l.back(), "Tile:end");
    EXPECT_EQ(std::count(l.begin(), l.end(), "Slot:drop"), 0);
}

TEST_F(MyInputModuleTest, HeldDirectionRepeatsAfterHalfASecondThenEveryTenth) {
    // Frames of 10 ms keep the allowed error small beside the 0.1 s repeat; at 1/60 s one frame
    // would be a sixth of it.
    const double step = 0.01;
    start(step);
    auto& nav = screen.a->object().addComponent<uitest::NavRecorder>(screen.log);
    screen.a->navigable = false;  // keep the selection on A so it hears every move
    screen.a->select();
    host->wait(0.2);  // well past the module's last action time
    key(engine::Key::Right, true);
    // Long enough for the move at 0.7 s, and over before the next one is due at 0.8 s.
    host->wait(0.75);
    // A move goes out in the first frame past its due time, so each gap is its nominal length
    // or at most one frame more: moves at 0, 0.5, 0.6 and 0.7 s.
    auto gapOk = [&](std::size_t i, double nominal) {
        const double gap = nav.moveTimes[i] - nav.moveTimes[i - 1];
        EXPECT_GE(gap, nominal - 1e-6) << "move " << i;
        EXPECT_LE(gap, nominal + step + 1e-6) << "move " << i;
    };
    // An ASSERT, because the checks below read entries up to index 3.
    ASSERT_EQ(nav.moveTimes.size(), 4u);
    gapOk(1, 0.5);
    gapOk(2, 0.1);
    gapOk(3, 0.1);
    EXPECT_EQ(nav.moveDirs[0], engine::ui::MoveDirection::Right);

    // Turning round: the next move comes as soon as 0.1 s have passed since the last one, and
    // then the pattern starts again with its half-second wait.
    const double last = nav.moveTimes.back();
    // Both edges fall in the same frame, so the module sees the direction flip with no neutral
    // frame between. A neutral frame would reset the run, as the end of this test shows, and the
    // turn itself would go untested.
    key(engine::Key::Right, false);
    key(engine::Key::Left, true);
    host->wait(0.8);
    // Three further moves, at indexes 4 to 6: the turn, the first repeat after the long wait and
    // one short repeat.
    ASSERT_EQ(nav.moveTimes.size(), 7u);
    EXPECT_EQ(nav.moveDirs[4], engine::ui::MoveDirection::Left);
    EXPECT_GE(nav.moveTimes[4] - last, 0.1 - 1e-6);
    EXPECT_LE(nav.moveTimes[4] - last, 0.1 + step + 1e-6);
    gapOk(5, 0.5);
    gapOk(6, 0.1);

    // Letting go resets the run.
    key(engine::Key::Left, false);
    host->frame();
    EXPECT_EQ(module().consecutiveMoveCount(), 0);
}

TEST_F(MyInputModuleTest, MouseIsIgnoredWhileAFingerIsDown) {
    start();
    // The finger rests where there is no control, so it adds no entries of its own and the log can
    // be expected empty.
    host->touch(7, RawEvent::Kind::TouchDown, emptyArea);
    host->frame();
    host->mouseDown(at("A"));
    host->frame();
    host->mouseUp(at("A"));
    host->frame();
    EXPECT_EQ(screen.aClicks, 0);
    // Stricter than the click count: the mouse didn't even send an enter to A.
    EXPECT_TRUE(log().empty());
    // The lift needs its own frame before the mouse is heard again. The same click then works,
    // which shows that the finger was what blocked it.
    host->touch(7, RawEvent::Kind::TouchUp, emptyArea);
    host->frame();
    host->mouseDown(at("A"));
    host->frame();
    host->mouseUp(at("A"));
    host->frame();
    EXPECT_EQ(screen.aClicks, 1);
}

TEST_F(MyInputModuleTest, LosingFocusEndsAHeldDragAtOnceAndSilencesEverything) {
    start();
    const Vec2 from = at("Tile");
    host->mouseDown(from);
    host->frame();
    // 40 px in one move is beyond the 10 px threshold, so the drag begins and moves within a
    // single frame.
    host->mouseMove(from + Vec2{40, 0});
    host->frame();
    ASSERT_EQ(log(), (std::vector<std::string>{"Tile:potential", "Tile:begin", "Tile:drag"}));
    focus(false);
    host->frame();
    EXPECT_EQ(log().back(), "Tile:end");
    // The module lets go of the held event too, so the later release has no drag left to finish.
    EXPECT_EQ(module().inputPointerEvent(), nullptr);
    const std::size_t before = log().size();
    // Nothing at all reaches the controls while the game is in the background.
    host->mouseMove(at("A"));
    host->frame();
    host->mouseDown(at("A"));
    host->frame();
    host->mouseUp(at("A"));
    host->frame();
    EXPECT_EQ(log().size(), before);
    EXPECT_EQ(screen.aClicks, 0);
    // Exactly one click is expected after focus returns, so the press made in the background must
    // not be delivered late.
    focus(true);
    host->frame();
    host->mouseDown(at("A"));
    host->frame();
    host->mouseUp(at("A"));
    host->frame();
    EXPECT_EQ(screen.aClicks, 1);
}

TEST_F(MyInputModuleTest, PressesNeverTakeOrClearTheSelection) {
    for (bool byTouch : {true, false}) {
        SCOPED_TRACE(byTouch ? "touch" : "mouse");
        start();
        // Selected by code and not by a press, since presses are what must leave the selection
        // alone.
        screen.a->select();
        auto tap = [&](Vec2 p) {
            if (byTouch) {
                host->touch(4, RawEvent::Kind::TouchDown, p);
                host->frame();
                host->touch(4, RawEvent::Kind::TouchUp, p);
                host->frame();
            } else {
                host->mouseDown(p);
                host->frame();
                host->mouseUp(p);
                host->frame();
            }
        };
        tap(emptyArea);   // the map
        tap(at("Slot"));  // a panel that is no control
        tap(at("B"));     // a control that does not take the selection
        // Shows that the taps do arrive; without it the selection checks would also pass if no
        // input got through.
        EXPECT_EQ(screen.bClicks, 1);
        EXPECT_EQ(events().currentSelected(), &screen.a->object());
        EXPECT_EQ(screen.a->state(), engine::ui::SelectionState::Selected);
        screen = Screen{};
    }
}

TEST_F(MyInputModuleTest, IsPointerOverUIAnswersForIdsZeroAndMinusOneAlike) {
    start();
    struct Case {
        const char* what;
        bool touch;
        bool overButton;
    };
    // The cases share one scene and run in this order, with the mouse first, while no finger has
    // yet touched the screen.
    for (Case c : {Case{"mouse over A", false, true}, Case{"mouse over map", false, false},
                   Case{"finger over A", true, true}, Case{"finger over map", true, false}}) {
        SCOPED_TRACE(c.what);
        const Vec2 p = c.overButton ? at("A") : emptyArea;
        if (c.touch)
            host->touch(9, RawEvent::Kind::TouchDown, p);
        else
            host->mouseMove(p);
        host->frame();
        // Ids 0 and -1 both ask about the pointer in use, be it mouse or finger, while a finger
        // can also be asked for by its own id.
        EXPECT_EQ(events().IsPointerOverUI(0), c.overButton);
        EXPECT_EQ(events().IsPointerOverUI(-1), c.overButton);
        if (c.touch) {
            EXPECT_EQ(events().IsPointerOverUI(9), c.overButton);
            // The frame the finger lifts still answers from that frame's raycast.
            host->touch(9, RawEvent::Kind::TouchUp, p);
            host->frame();
            EXPECT_EQ(events().IsPointerOverUI(0), c.overButton);
            // One more frame lets the lifted finger be forgotten, so it can't answer for the next
            // case.
            host->frame();
        }
    }
    // A label catches nothing: a finger on a button's text is over the button, not the text.
    EXPECT_TRUE(events().hitOf(-1) == nullptr);
    host->mouseMove(at("A"));
    host->frame();
    EXPECT_EQ(events().hitOf(0), &screen.a->object());
}

TEST_F(MyInputModuleTest, ActivationSelectsTheFirstSelectedAndDeactivationClearsIt) {
    // Does its own set-up instead of calling start(), because firstSelected has to be in place
    // before the module is activated. buildScreen comes first in the builder, since it creates B.
    host = std::make_unique<TestHost>(uitest::testScreen());
    host->registerScene(uitest::testScene, [this](engine::Scene& s) {
        buildScreen(s, screen);
        s.service<engine::ui::EventSystem>().firstSelected = &screen.b->object();
    });
    host->load(uitest::testScene);
    host->frame();
    EXPECT_EQ(events().currentSelected(), &screen.b->object());
    // Deactivation clears the selection within this call: the check follows without a frame.
    module().setEnabled(false);
    EXPECT_EQ(events().currentSelected(), nullptr);
}

TEST_F(MyInputModuleTest, SubmitAndCancelGoToTheSelection) {
    start();
    auto& nav = screen.a->object().addComponent<uitest::NavRecorder>(screen.log);
    (void)nav;
    // Submit and cancel go to the selected object, so one must exist before the keys are pressed.
    // Clearing the log afterwards drops anything the selecting itself wrote.
    screen.a->select();
    screen.log->clear();
    host->key(engine::Key::Return);
    // A frame for each key keeps the two events apart and their order certain.
    host->frame();
    host->key(engine::Key::Escape);
    host->frame();
    EXPECT_EQ(log(), (std::vector<std::string>{"A:submit", "A:cancel"}));
    EXPECT_EQ(screen.aClicks, 1);  // a submitted button runs its click
}

TEST_F(MyInputModuleTest, WheelScrollsTheNearestScrollHandlerUpwards) {
    // Uses a scene of its own: the list has a recorder that handles scrolling, while the row
    // inside it has none, so the event must climb from the row to its parent.
    host = std::make_unique<TestHost>(uitest::testScreen());
    host->registerScene(uitest::testScene, [this](engine::Scene& s) {
        engine::SceneObject& root = ui::makeCanvasRoot(s);
        engine::SceneObject& list = ui::panel(root, "List", {100, 200, 880, 1000});
        list.addComponent<uitest::NavRecorder>(screen.log);
        ui::panel(list, "Row", {40, 40, 800, 200});
    });
    host->load(uitest::testScene);
    host->mouseMove(uitest::centreOf(*host, "Row"));
    RawEvent wheel{RawEvent::Kind::Wheel};
    // For a wheel event, position carries the amount scrolled, not a place on the screen. The
    // place comes from the mouse move before it, handled in the same frame.
    wheel.position = {0, -1};
    host->push(wheel);
    host->frame();
    // The log wasn't cleared after loading, so this also shows that the list recorded nothing but
    // the scroll.
    EXPECT_EQ(*screen.log, (std::vector<std::string>{"List:scroll"}));
}

}  // namespace

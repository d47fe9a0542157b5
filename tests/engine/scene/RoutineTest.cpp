// Stepped routines: when their steps run, how they wait, and when they end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "support/TestHost.h"

using engine::Routine;
using testing_support::TestHost;

namespace {

// Runs a coroutine of three steps on a component and reads from its trace how far it got. The
// first entry is made in the starting call, the second after a wait in real time, the third a
// frame later. The fixture builds scene 3 around one Stepper and keeps a pointer to it, which
// holds only while that scene and object live. Scene 4 is there to be switched to.
struct Stepper : engine::Component {
    std::vector<std::string> trace;
    Routine Steps(double wait) {
        trace.push_back("first");
        co_await engine::waitRealtime(wait);
        trace.push_back("second");
        co_await engine::nextFrame();
        trace.push_back("third");
    }
};

struct RoutineFixture : ::testing::Test {
    TestHost host{{.registerGame = false}};
    Stepper* stepper = nullptr;
    void SetUp() override {
        host.registerScene(3,
                           [this](engine::Scene& s) { stepper = &s.createObject("stepper").addComponent<Stepper>(); });
        host.registerScene(4, [](engine::Scene& s) { s.createObject("empty"); });
        host.load(3);
    }
};

TEST_F(RoutineFixture, FirstStepRunsInsideTheStartingCall) {
    stepper->startRoutine(stepper->Steps(0.5));
    EXPECT_EQ(stepper->trace, std::vector<std::string>{"first"});
}

TEST_F(RoutineFixture, RealTimeWaitEndsWhileTimeScaleIsZero) {
    host.rt().time.setTimeScale(0);
    stepper->startRoutine(stepper->Steps(0.5));
    host.wait(0.45);
    EXPECT_EQ(stepper->trace.size(), 1u) << "still waiting at 0.45 s of real time";
    while (stepper->trace.size() == 1 && host.rt().time.realtime() < 1) host.frame();
    EXPECT_EQ(stepper->trace.size(), 2u);
    EXPECT_GE(host.rt().time.realtime(), 0.5 - 1e-6);
    // One and a half frames at 60 a second, so the limit is 0.525 s: room for the frame that ends
    // the wait, but not for two.
    EXPECT_LT(host.rt().time.realtime(), 0.5 + 1.5 / 60) << "resumed in the first frame after the wait";
    EXPECT_EQ(host.rt().time.time(), 0.0) << "game time stood still";
    host.frame();
    EXPECT_EQ(stepper->trace.size(), 3u) << "next-frame wait resumes one frame later";
}

TEST_F(RoutineFixture, ZeroWaitResumesInTheNextFrameNotTheSame) {
    stepper->startRoutine(stepper->Steps(0));
    host.frame();
    EXPECT_EQ(stepper->trace.size(), 2u);
    // The routine still counts as running, since it is now waiting in nextFrame for its third
    // step.
    EXPECT_EQ(stepper->scene().routines().runningCount(stepper), 1);
}

TEST_F(RoutineFixture, SeveralRunAtOnceAndAllEndWithTheirComponent) {
    stepper->startRoutine(stepper->Steps(1));
    stepper->startRoutine(stepper->Steps(2));
    EXPECT_EQ(host.scene().routines().runningCount(stepper), 2);
    host.scene().destroy(stepper->object());
    host.frame();  // destroyed at the end of this frame
    // Longer than both waits, so either routine would have come due by now had it survived.
    host.wait(3);
    EXPECT_EQ(host.scene().routines().runningCount(), 0);
}

TEST_F(RoutineFixture, RoutinesEndWithTheirScene) {
    stepper->startRoutine(stepper->Steps(0.2));
    host.rt().scenes.load(4);
    ASSERT_EQ(host.rt().scenes.activeBuildIndex(), 3) << "a load waits for the end of the frame";
    host.frame();
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 4);
    // The old component is gone; its routine must never resume into it (the sanitizer build
    // would catch that).
    host.wait(1);
    EXPECT_EQ(host.scene().routines().runningCount(), 0);
}

}  // namespace

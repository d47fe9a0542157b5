// Pinch zoom: spreading two fingers zooms in, pinching zooms out, within the limits.
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/render/Camera.h"
#include "game/play/movement/JustPan.h"
#include "game/play/movement/JustZoom.h"
#include "game/unplaced/PanZoom.h"

namespace {

using K = engine::RawEvent::Kind;
using play_test::PlayHost;

void fingersDown(testing_support::TestHost& h, engine::Vec2 a, engine::Vec2 b) {
    h.touch(1, K::TouchDown, a);
    h.touch(2, K::TouchDown, b);
    h.frame();
}

TEST(JustZoom, TheSizeChangesByTheSpreadTimesZoomPower) {
    PlayHost p;
    p.w.zoom->zoomPower = 0.01f;
    p.w.camera->orthographicSize = 10;
    fingersDown(p.host, {200, 400}, {300, 400});
    EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, 10);  // fingers that just landed have not moved
    // Spread by 100 pixels in one frame: zoom in by 1.
    p.host.touch(1, K::TouchMove, {150, 400});
    p.host.touch(2, K::TouchMove, {350, 400});
    p.host.frame();
    EXPECT_NEAR(p.w.camera->orthographicSize, 9, 1e-4);
    // Pinch back by 60: zoom out by 0.6.
    p.host.touch(1, K::TouchMove, {180, 400});
    p.host.touch(2, K::TouchMove, {320, 400});
    p.host.frame();
    EXPECT_NEAR(p.w.camera->orthographicSize, 9.6, 1e-4);
    // Holding still changes nothing.
    p.host.frame(5);
    EXPECT_NEAR(p.w.camera->orthographicSize, 9.6, 1e-4);
}

TEST(JustZoom, APinchNeverLeavesTheLimitsEvenInOneLargeStep) {
    struct Case {
        float power;
        float apart;  // finger distance after one frame, from 100 pixels
        float expected;
    };
    const Case cases[] = {
        {0.01f, 5100, 1},  // far past the nearest zoom
        {10, 10, 100},     // far past the widest view
        {0.01f, 200, 9},   // inside the limits: no clamping
    };
    for (const Case& c : cases) {
        PlayHost p;
        p.w.zoom->zoomPower = c.power;
        p.w.camera->orthographicSize = 10;
        fingersDown(p.host, {200, 400}, {300, 400});
        p.host.touch(2, K::TouchMove, {200 + c.apart, 400});
        p.host.frame();
        EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, c.expected) << "power " << c.power << " apart " << c.apart;
    }
}

TEST(JustZoom, ASizeOutsideTheLimitsIsBroughtInByTheNextPinchFrame) {
    for (float start : {0.2f, 250.0f}) {
        PlayHost p;
        p.w.camera->orthographicSize = start;
        p.host.frame(3);
        EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, start);  // no pinch, no change
        fingersDown(p.host, {200, 400}, {300, 400});
        EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, start < 1 ? 1.0f : 100.0f);
    }
}

TEST(JustZoom, OneOrThreeFingersDoNotZoom) {
    PlayHost p;
    p.w.camera->orthographicSize = 10;
    p.host.touch(1, K::TouchDown, {200, 400});
    p.host.frame();
    p.host.touch(1, K::TouchMove, {100, 400});
    p.host.frame();
    EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, 10);
    p.host.touch(2, K::TouchDown, {300, 400});
    p.host.touch(3, K::TouchDown, {300, 600});
    p.host.frame();
    p.host.touch(2, K::TouchMove, {400, 400});
    p.host.touch(3, K::TouchMove, {400, 800});
    p.host.frame();
    EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, 10);
    EXPECT_FALSE(p.w.pan->multiTouch);
}

TEST(PanZoom, TwoFingersZoomWithItsOwnLimitsAndStopTheDrag) {
    PlayHost p;
    p.w.pan->setEnabled(false);
    p.w.zoom->setEnabled(false);
    auto& pz = p.w.cameraObject->addComponent<game::PanZoom>();
    pz.baseCamera = p.w.camera;
    pz.playerRigidBody = p.w.body;
    EXPECT_FLOAT_EQ(pz.zoomOutMin, 10);
    EXPECT_FLOAT_EQ(pz.zoomOutMax, 100);
    EXPECT_FLOAT_EQ(pz.zoomPower, 0.2f);
    EXPECT_EQ(pz.panSpeedUp, 1);
    p.w.camera->orthographicSize = 20;
    fingersDown(p.host, {200, 400}, {300, 400});
    EXPECT_TRUE(pz.multiTouch);
    p.host.touch(2, K::TouchMove, {320, 400});  // 20 pixels apart: 4 units closer
    p.host.frame();
    EXPECT_NEAR(p.w.camera->orthographicSize, 16, 1e-4);
    p.host.touch(2, K::TouchMove, {400, 400});  // 80 more: would be 0, stops at 10
    p.host.frame();
    EXPECT_FLOAT_EQ(p.w.camera->orthographicSize, 10);
    // The finger left on the glass does not drag the avatar.
    const engine::Vec2 before = p.avatarAt();
    p.host.touch(2, K::TouchUp, {400, 400});
    p.host.frame();
    p.host.touch(1, K::TouchMove, {100, 300});
    p.host.wait(0.5);
    EXPECT_EQ(p.avatarAt(), before);
}

}  // namespace

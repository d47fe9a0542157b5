// Two fingers from one mouse: a Ctrl drag puts a second finger mirrored about the centre.
#include <gtest/gtest.h>

#include "engine/backend/sdl/MouseFingers.h"

namespace {

using engine::MouseFingers;
using K = engine::RawEvent::Kind;

// Feeds one mouse's press, moves and release in and checks the finger events that come out. With
// Ctrl held at the press, every step gives a pair, the mouse's finger first and its mirror second;
// without it, every step gives an empty list.
TEST(MouseFingers, ACtrlDragPlaysAPinch) {
    MouseFingers f;
    const engine::Vec2 screen{540, 960};
    auto down = f.press({200, 300}, screen, true);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].kind, K::TouchDown);
    EXPECT_EQ(down[0].id, MouseFingers::mouseFinger);
    EXPECT_EQ(down[0].position, (engine::Vec2{200, 300}));
    EXPECT_EQ(down[1].id, MouseFingers::mirrorFinger);
    // Mirrored about the screen's centre: (540 - 200, 960 - 300).
    EXPECT_EQ(down[1].position, (engine::Vec2{340, 660}));

    auto moved = f.move({100, 200}, screen);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].kind, K::TouchMove);
    EXPECT_EQ(moved[1].position, (engine::Vec2{440, 760})) << "the fingers spread apart";

    auto up = f.release({100, 200}, screen);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].kind, K::TouchUp);
    EXPECT_EQ(up[1].kind, K::TouchUp);
    EXPECT_FALSE(f.active());
    // The release ended the gesture, so a later move yields no finger events.
    EXPECT_TRUE(f.move({0, 0}, screen).empty());
}

TEST(MouseFingers, APlainDragStaysTheMouse) {
    MouseFingers f;
    // The last argument is the Ctrl state; only the press takes it, so it decides for the whole
    // drag.
    EXPECT_TRUE(f.press({10, 10}, {540, 960}, false).empty());
    EXPECT_TRUE(f.move({20, 20}, {540, 960}).empty());
    EXPECT_TRUE(f.release({20, 20}, {540, 960}).empty());
}

}  // namespace

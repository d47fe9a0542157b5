// The draw-pauses-time mode switch: drawing stops the world, and the cameras trade view in
// the frame after each switch.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/unplaced/ToggleSetTilesMode.h"
#include "support/TestHost.h"

namespace {

// Builds a small scene with a main camera, a draw camera, a label and a panel, all wired by hand
// to one ToggleSetTilesMode, and checks what its buttons do. A press on PauseButton switches the
// drawing flag, the time scale and the active objects at once, but only requests the camera
// change; the next frame copies position and size and clears the request. The drawing flag is
// static, so it is shared by all scenes and tests and has to be reset between them.
struct SetTilesScene {
    testing_support::TestHost host{testing_support::HostOptions{.registerGame = false}};
    engine::SceneObject* mainCam = nullptr;
    engine::SceneObject* drawCam = nullptr;
    engine::SceneObject* label = nullptr;
    engine::SceneObject* panel = nullptr;
    game::ToggleSetTilesMode* modes = nullptr;

    SetTilesScene() {
        // The same scene goes under two build indexes so that a test can move from one to the
        // other. The builder captures this and overwrites the pointers, so after a load they refer
        // to the new scene's objects and older copies of them are stale.
        for (int index : {1, 3}) {
            host.registerScene(index, [this](engine::Scene& s) {
                mainCam = &s.createObject("MainCamera");
                mainCam->setPosition({4, 5, -10});
                mainCam->addComponent<engine::Camera>().orthographicSize = 15;
                drawCam = &s.createObject("DrawCamera");
                drawCam->setPosition({0, 0, -10});
                // Size and position differ from the main camera's (6 against 15), so a hand-over
                // in either direction is visible.
                drawCam->addComponent<engine::Camera>().orthographicSize = 6;
                drawCam->setActive(false);
                label = &s.createObject("DrawText");
                label->setActive(false);
                panel = &s.createObject("MoreTiles");
                panel->setActive(false);
                modes = &s.createObject("Modes").addComponent<game::ToggleSetTilesMode>();
                modes->DrawCamera = drawCam;
                modes->DrawText = label;
                modes->main_camera = mainCam;
                modes->moreTilesPanel = panel;
            });
        }
        host.load(1);
        host.frame();
    }
    // Without this reset the next test would start in drawing mode, and its first PauseButton
    // would leave that mode instead of entering it.
    ~SetTilesScene() { game::ToggleSetTilesMode::GamePausedForDrawing = false; }

    engine::Camera& cam(engine::SceneObject* o) { return *o->getComponent<engine::Camera>(); }
};

TEST(ToggleSetTilesMode, DrawingStopsTimeAndTheDrawCameraTakesTheViewInTheNextFrame) {
    SetTilesScene t;
    t.modes->PauseButton();
    EXPECT_TRUE(game::ToggleSetTilesMode::GamePausedForDrawing);
    EXPECT_TRUE(t.drawCam->activeSelf());
    EXPECT_TRUE(t.label->activeSelf());
    // The world stands still from here, yet the hand-over below still has to happen in the next
    // frame, so it cannot depend on scaled time passing.
    EXPECT_FLOAT_EQ(t.host.rt().time.timeScale(), 0);
    EXPECT_FLOAT_EQ(t.cam(t.drawCam).orthographicSize, 6);  // not yet
    // The log is compared as a whole list, so earlier messages have to go first.
    t.host.log().clear();
    t.host.frame();
    EXPECT_FLOAT_EQ(t.cam(t.drawCam).orthographicSize, 15);
    EXPECT_EQ(t.drawCam->position(), (engine::Vec3{4, 5, -10}));
    EXPECT_EQ(t.host.log().texts(), (std::vector<std::string>{
                                        "draw camera gets position and size from main camera",
                                        "main camera size: 15",
                                        "draw camera ortho size: 15",
                                        "(4.00, 5.00, -10.00)",
                                        "(4.00, 5.00, -10.00)",
                                    }));
    // The request is used up by one hand-over; left set, it would overwrite the draw camera's view
    // again in later frames.
    EXPECT_FALSE(t.modes->giveInfoFromMainToDrawCamera);

    // Stands for the player moving the view while drawing; 9 differs from the main camera's 15, so
    // the copy back can be told apart.
    t.cam(t.drawCam).orthographicSize = 9;
    t.drawCam->setPosition({-3, 1, -10});
    t.modes->PauseButton();
    EXPECT_FALSE(game::ToggleSetTilesMode::GamePausedForDrawing);
    EXPECT_FALSE(t.drawCam->activeSelf());
    EXPECT_FALSE(t.label->activeSelf());
    EXPECT_FLOAT_EQ(t.host.rt().time.timeScale(), 1);
    t.host.log().clear();
    t.host.frame();
    // The draw camera is already inactive here, but its position and size can still be read.
    EXPECT_FLOAT_EQ(t.cam(t.mainCam).orthographicSize, 9);
    EXPECT_EQ(t.mainCam->position(), (engine::Vec3{-3, 1, -10}));
    EXPECT_EQ(t.host.log().texts(), std::vector<std::string>{"main camera gets position and size from draw camera"});
}

TEST(ToggleSetTilesMode, OneHandOverPerFrameDrawToMainFirst) {
    SetTilesScene t;
    t.modes->giveInfoFromMainToDrawCamera = true;
    t.modes->giveInfoFromDrawToMainCamera = true;
    t.host.frame();
    // The main camera took the draw camera's 6. Had the other direction run first, both would now
    // be at 15.
    EXPECT_FLOAT_EQ(t.cam(t.mainCam).orthographicSize, 6);
    EXPECT_TRUE(t.modes->giveInfoFromMainToDrawCamera);
    EXPECT_FALSE(t.modes->giveInfoFromDrawToMainCamera);
    // The request left waiting is served one frame later.
    t.host.frame();
    EXPECT_FALSE(t.modes->giveInfoFromMainToDrawCamera);
    EXPECT_EQ(t.host.log().count("draw camera gets position and size from main camera"), 1);
}

TEST(ToggleSetTilesMode, TheMoreTilesButtonFlipsThePanel) {
    SetTilesScene t;
    t.modes->MoreTilesToggle();
    EXPECT_TRUE(t.panel->activeSelf());
    // The flag and the panel's active state must flip together.
    EXPECT_TRUE(t.modes->moreTilesPanelIsOpen);
    t.modes->MoreTilesToggle();
    EXPECT_FALSE(t.panel->activeSelf());
    EXPECT_FALSE(t.modes->moreTilesPanelIsOpen);
}

// The flag belongs to the whole game, so a scene left while drawing hands it to the next.
TEST(ToggleSetTilesMode, TheDrawingFlagOutlivesTheScene) {
    SetTilesScene t;
    t.modes->PauseButton();
    t.host.rt().scenes.load(3);
    t.host.frame(2);
    // Stops the test here if the change of scene did not happen, since the checks below are about
    // the new scene's objects.
    ASSERT_EQ(t.host.rt().scenes.activeBuildIndex(), 3);
    EXPECT_TRUE(game::ToggleSetTilesMode::GamePausedForDrawing);
    // The new scene starts with its draw camera off although the flag says drawing; the flag alone
    // is carried over.
    EXPECT_FALSE(t.drawCam->activeSelf());
    // The first press in the new scene therefore leaves drawing.
    t.modes->PauseButton();
    EXPECT_FALSE(game::ToggleSetTilesMode::GamePausedForDrawing);
    EXPECT_TRUE(t.modes->giveInfoFromDrawToMainCamera);
}

}  // namespace

// Play, draw mode, the more-tiles panel and the pause menu in the real single-player level:
// what each button shows, which camera the player sees, whether the drag and the taps work,
// and whether time runs.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/movement/JustPan.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "support/TestHost.h"

namespace {

using testing_support::TestHost;

// Loads the level itself and switches modes mostly by clicking the same buttons the player does.
// The checks read the mode flags, the active objects, the enabled input and the time scale, since
// a switch has to keep all four in step.
class LevelModes : public ::testing::Test {
protected:
    void SetUp() override {
        host.load(1);
        host.wait(1.5);  // the black start panel lifts and the new level's grass is laid
        modes = host.scene().findComponent<game::ToggleModesScript>();
        ASSERT_NE(modes, nullptr);
        mainCam = host.scene().find("MainCamera");
        drawCam = host.scene().find("DrawCamera");
        ASSERT_TRUE(mainCam && drawCam);
    }

    // An object counts as shown when it and all its parents are active; a name missing from the
    // scene counts as not shown.
    bool shown(const char* name) {
        engine::SceneObject* o = host.scene().find(name);
        return o && o->activeInHierarchy();
    }
    bool playInput() { return modes->soloPanZoomAbility->isEnabled() && modes->interactWithTilesScript->isEnabled(); }
    // This is not the opposite of playInput. If the drag were on and the taps off, both helpers
    // would return false, so a half-done switch fails whichever one a test expects.
    bool playInputOff() {
        return !modes->soloPanZoomAbility->isEnabled() && !modes->interactWithTilesScript->isEnabled();
    }
    float timeScale() { return host.rt().time.timeScale(); }
    engine::Camera& camera(engine::SceneObject* o) { return *o->getComponent<engine::Camera>(); }

    TestHost host;
    game::ToggleModesScript* modes = nullptr;
    engine::SceneObject* mainCam = nullptr;
    engine::SceneObject* drawCam = nullptr;
};

TEST_F(LevelModes, PlayIsWhereTheLevelStarts) {
    EXPECT_FALSE(modes->isDrawModeOn || modes->isMoreTilesPanelOpen || modes->isPauseMenuOpen);
    EXPECT_TRUE(playInput());
    EXPECT_FALSE(drawCam->activeSelf());
    EXPECT_FALSE(shown("DrawModeText"));
    EXPECT_FALSE(shown("Palette"));
    EXPECT_FALSE(shown("MoreTilesPanel"));
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(LevelModes, DrawModeHandsTheViewToTheDrawCameraAndBack) {
    // A size set by hand tells a copied size from one the draw camera already had.
    camera(mainCam).orthographicSize = 12;
    host.click("DrawModeToggle");
    EXPECT_TRUE(modes->isDrawModeOn);
    EXPECT_TRUE(drawCam->activeSelf());
    EXPECT_FLOAT_EQ(camera(drawCam).orthographicSize, 12);
    EXPECT_EQ(drawCam->position(), mainCam->position());
    EXPECT_TRUE(shown("DrawModeText"));
    EXPECT_TRUE(shown("Palette"));
    EXPECT_TRUE(playInputOff());
    EXPECT_FLOAT_EQ(timeScale(), 1);  // the world goes on while the player draws

    // A size chosen while drawing carries over to play.
    camera(drawCam).orthographicSize = 7;
    // The copy now runs the other way: the draw camera's size and place go to the play camera
    // before the player sees through it again.
    host.click("DrawModeToggle");
    EXPECT_FALSE(modes->isDrawModeOn);
    EXPECT_FALSE(drawCam->activeSelf());
    EXPECT_FLOAT_EQ(camera(mainCam).orthographicSize, 7);
    EXPECT_EQ(mainCam->position(), drawCam->position());
    EXPECT_FALSE(shown("DrawModeText"));
    EXPECT_FALSE(shown("Palette"));
    EXPECT_TRUE(playInput());
}

TEST_F(LevelModes, DrawModeStartsWhereThePlayCameraIsNow) {
    // One round through draw mode first leaves the draw camera with an old place and size. Opening
    // it a second time has to overwrite them, not pick up where drawing left off.
    host.click("DrawModeToggle");
    host.click("DrawModeToggle");
    // Walk somewhere else and zoom, then draw again.
    host.scene().find("Avatar")->setPosition({20, -12, -10});
    // The play camera follows the avatar over the next frames, and draw mode copies the camera,
    // not the avatar. Without this wait the copied place could be the old one.
    host.wait(0.2);
    camera(mainCam).orthographicSize = 22;
    host.click("DrawModeToggle");
    EXPECT_EQ(drawCam->position(), (engine::Vec3{20, -12, -10}));
    EXPECT_FLOAT_EQ(camera(drawCam).orthographicSize, 22);
}

TEST_F(LevelModes, ClosingDrawModeChoosesTheOneCellBrushAgain) {
    auto* painter = host.scene().findComponent<game::CreateTilesScript>();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->brushSize, 1);
    host.click("DrawModeToggle");
    // A brush other than the default has to be chosen first, or the reset to 1 on closing could
    // not be seen.
    host.click("BrushSize3");
    EXPECT_EQ(painter->brushSize, 3);
    host.click("DrawModeToggle");
    EXPECT_EQ(painter->brushSize, 1);
}

TEST_F(LevelModes, TheMoreTilesPanelInPlayStopsPlayUntilItCloses) {
    host.click("MoreTilesPanelToggle");
    EXPECT_TRUE(modes->isMoreTilesPanelOpen);
    EXPECT_TRUE(shown("MoreTilesPanel"));
    EXPECT_TRUE(shown("Palette"));  // pictures are dropped onto its slots
    EXPECT_FALSE(drawCam->activeSelf());
    EXPECT_TRUE(playInputOff());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    host.click("MoreTilesPanelToggle");
    EXPECT_FALSE(shown("MoreTilesPanel"));
    EXPECT_FALSE(shown("Palette"));
    EXPECT_TRUE(playInput());
}

TEST_F(LevelModes, TheMoreTilesPanelInDrawModeBorrowsThePlayCamera) {
    host.click("DrawModeToggle");
    // Two sizes trace the two handovers: 9 passes from the draw camera to the play camera when the
    // panel opens, and 11 passes back when it closes.
    camera(drawCam).orthographicSize = 9;
    host.click("MoreTilesPanelToggle");
    EXPECT_TRUE(modes->isDrawModeOn && modes->isMoreTilesPanelOpen);
    EXPECT_FALSE(drawCam->activeSelf());
    EXPECT_FLOAT_EQ(camera(mainCam).orthographicSize, 9);
    EXPECT_TRUE(playInputOff());
    camera(mainCam).orthographicSize = 11;
    host.click("MoreTilesPanelToggle");
    EXPECT_TRUE(drawCam->activeSelf());
    EXPECT_FLOAT_EQ(camera(drawCam).orthographicSize, 11);
    EXPECT_EQ(drawCam->position(), mainCam->position());
    EXPECT_TRUE(playInputOff());  // still drawing
}

TEST_F(LevelModes, DrawModeOpenedOverTheOpenPanelShowsTheDrawCamera) {
    host.click("MoreTilesPanelToggle");
    // Calling the method stands in for the click that cannot reach the button, and gives the
    // opposite order to the test above: panel first, then draw mode, which leaves the draw camera
    // in view.
    modes->DrawModeToggle();  // the panel covers the HUD's draw button
    EXPECT_TRUE(modes->isDrawModeOn && modes->isMoreTilesPanelOpen);
    EXPECT_TRUE(drawCam->activeSelf());
    EXPECT_TRUE(playInputOff());
    // Closing draw mode under the open panel keeps play off.
    modes->DrawModeToggle();
    // Two modes keep play off here, so closing one is not enough. The drag and the taps return
    // when the panel, the last one open, is closed.
    EXPECT_TRUE(playInputOff());
    host.click("MoreTilesPanelToggle");
    EXPECT_TRUE(playInput());
}

TEST_F(LevelModes, ThePauseMenuStopsTimeAndResumeStartsIt) {
    host.click("PauseMenuToggle");
    EXPECT_TRUE(modes->isPauseMenuOpen);
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_TRUE(playInputOff());
    host.click("ResumeButton");
    EXPECT_FALSE(modes->isPauseMenuOpen);
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(playInput());
}

// Pausing lies on top of draw mode without ending it. Resuming therefore restores time but must
// look at the mode beneath before it gives input back.
TEST_F(LevelModes, PausingWhileDrawingKeepsTheDrawCameraAndResumingKeepsDrawing) {
    host.click("DrawModeToggle");
    host.click("PauseMenuToggle");
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_TRUE(drawCam->activeSelf());
    EXPECT_TRUE(playInputOff());
    host.click("ResumeButton");
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(drawCam->activeSelf());
    EXPECT_TRUE(playInputOff());
}

TEST_F(LevelModes, PausingOverTheMoreTilesPanelAndResumingKeepsPlayOff) {
    host.click("MoreTilesPanelToggle");
    modes->PauseMenuToggle();
    EXPECT_FLOAT_EQ(timeScale(), 0);
    // Resume starts time again although the panel is still open, so time and play input cannot be
    // tied to a single switch.
    host.click("ResumeButton");
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(playInputOff());
}

// The one case where play comes back while the game stays paused.
TEST_F(LevelModes, ClosingDrawModeUnderThePauseMenuHandsPlayBack) {
    host.click("DrawModeToggle");
    host.click("PauseMenuToggle");
    modes->DrawModeToggle();
    // Input is enabled while the time scale is still 0, so code that relies on the drag being off
    // during a pause cannot count on it after this sequence.
    EXPECT_TRUE(playInput());
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_TRUE(modes->isPauseMenuOpen);
}

TEST_F(LevelModes, TimeReallyStopsWhilePaused) {
    host.click("PauseMenuToggle");
    const double before = host.rt().time.time();
    // The host still runs its frames during the pause, but game time does not advance at all, so
    // the two readings must be equal rather than merely close.
    host.wait(1);
    EXPECT_DOUBLE_EQ(host.rt().time.time(), before);
    host.click("ResumeButton");
    host.wait(1);
    EXPECT_GT(host.rt().time.time(), before + 0.9);
}

// Goes through the main switches once in each slot's scene, to show that each has the buttons and
// scripts wired up and not just the first one, which the other tests use.
TEST(EverySlot, HasItsOwnPlayableLevelScene) {
    for (int slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        // A new host per slot keeps one level's state out of the next.
        TestHost host;
        // Level scenes have the odd indices: slot 0 is scene 1, slot 1 is scene 3, and slot 6 is
        // scene 13.
        host.load(2 * slot + 1);
        host.wait(1.5);
        auto* modes = host.scene().findComponent<game::ToggleModesScript>();
        ASSERT_NE(modes, nullptr);
        host.click("DrawModeToggle");
        EXPECT_TRUE(modes->isDrawModeOn);
        host.click("DrawModeToggle");
        host.click("PauseMenuToggle");
        EXPECT_FLOAT_EQ(host.rt().time.timeScale(), 0);
        host.click("ResumeButton");
        EXPECT_TRUE(modes->soloPanZoomAbility->isEnabled());
    }
}

}  // namespace

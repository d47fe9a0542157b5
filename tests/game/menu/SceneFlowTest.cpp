// Moving between scenes and preparing one: back to the menu from the pause menu, the black
// start panel, the screen orientation and the turning sky.
#include <gtest/gtest.h>

#include "engine/render/Sky.h"
#include "engine/scene/Scene.h"
#include "game/play/CustomSkyRotater.h"
#include "game/play/SceneChangerScript.h"
#include "game/play/SetOrientationToLandscapeScript.h"
#include "game/play/WaitABitUntilSceneStart.h"
#include "support/TestHost.h"

using testing_support::TestHost;

namespace {

bool shown(TestHost& host, const char* name) {
    engine::SceneObject* o = host.scene().find(name);
    return o && o->activeInHierarchy();
}

TEST(LevelSceneFlow, MainMenuButtonLeavesThePausedLevelWithoutSavingAndAtNormalSpeed) {
    TestHost host;
    host.writeFile("SaveFileSlot3_json.txt", "Cove||0Q0Q-10|15|13.0.0");
    host.load(7);
    EXPECT_TRUE(shown(host, "BlackPanel"));
    host.wait(1.1);
    EXPECT_FALSE(shown(host, "BlackPanel"));
    EXPECT_EQ(host.rt().input.requestedOrientation(), engine::Orientation::Portrait);
    host.click("PauseMenuToggle");
    ASSERT_EQ(host.rt().time.timeScale(), 0);
    host.click("MainMenuScene");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 0);
    EXPECT_EQ(host.rt().time.timeScale(), 1);
    EXPECT_FALSE(host.log().contains(
        "saving level name and description to main menu level info cache, file name: LvlNamesCache_json.txt"));
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt"), "Cove||0Q0Q-10|15|13.0.0");
}

struct FlowFixture : ::testing::Test {
    TestHost host{{.registerGame = false}};
    engine::SceneObject* black = nullptr;
    game::WaitABitUntilSceneStart* wait = nullptr;
    game::CustomSkyRotater* sky = nullptr;
    void build(int waitSeconds) {
        host.registerScene(3, [this, waitSeconds](engine::Scene& s) {
            black = &s.createObject("Black");
            engine::SceneObject& flow = s.createObject("Flow");
            wait = &flow.addComponent<game::WaitABitUntilSceneStart>();
            wait->waitTimeInt = waitSeconds;
            wait->blackPanel = black;
            sky = &flow.addComponent<game::CustomSkyRotater>();
            sky->rotationSpeed = 2;
            flow.addComponent<game::SetOrientationToLandscapeScript>();
        });
        host.load(3);
    }
};

TEST_F(FlowFixture, BlackPanelGoesAfterItsSecondsOfRealTimeEvenWhilePaused) {
    build(2);
    host.rt().time.setTimeScale(0);
    host.wait(1.9);
    EXPECT_TRUE(black->activeSelf());
    host.wait(0.2);
    EXPECT_FALSE(black->activeSelf());
}

TEST_F(FlowFixture, WithNoWaitTheBlackPanelGoesInTheFrameAfterTheStart) {
    build(0);
    host.frame();  // the scene starts
    EXPECT_TRUE(black->activeSelf());
    host.frame();
    EXPECT_FALSE(black->activeSelf());
}

TEST_F(FlowFixture, LandscapeScenesStartOnTheirSideThenMayTurn) {
    build(0);
    host.frame();
    EXPECT_EQ(host.rt().input.requestedOrientation(), engine::Orientation::LandscapeLeft);
    host.frame();
    EXPECT_EQ(host.rt().input.requestedOrientation(), engine::Orientation::AutoRotation);
}

TEST_F(FlowFixture, SkyTurnsWithGameTimeAndStandsStillWhilePaused) {
    build(0);
    host.wait(1.0);
    auto& skyService = host.scene().service<engine::Sky>();
    const float turned = skyService.getFloat("_Rotation");
    EXPECT_NEAR(turned, host.rt().time.time() * 2, 1e-3);
    EXPECT_GT(turned, 1.5f);
    host.rt().time.setTimeScale(0);
    host.wait(3);
    EXPECT_FLOAT_EQ(skyService.getFloat("_Rotation"), turned);
}

TEST_F(FlowFixture, QuitLogsAndAsksTheApplicationToEnd) {
    build(0);
    auto& changer = host.scene().createObject("Changer").addComponent<game::SceneChangerScript>();
    changer.QuitGame();
    EXPECT_TRUE(host.log().contains("QUIT!"));
    EXPECT_TRUE(host.rt().quitRequested());
}

}  // namespace

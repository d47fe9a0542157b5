// Moving between scenes and preparing one: back to the menu from the pause menu (saving on
// the way), the black start panel, the screen orientation and the turning sky.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/render/Sky.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/play/flow/CustomSkyRotater.h"
#include "game/play/flow/SceneChangerScript.h"
#include "game/play/flow/WaitABitUntilSceneStart.h"
#include "game/unplaced/SetOrientationToLandscapeScript.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "support/TestHost.h"

using testing_support::TestHost;

namespace {

// Gives false both for a hidden object and for a name the scene does not have, so a false result
// alone does not prove that the object exists.
bool shown(TestHost& host, const char* name) {
    engine::SceneObject* o = host.scene().find(name);
    return o && o->activeInHierarchy();
}

// Reads the names cache from disk at each call, so it checks what was written and not what the
// game holds in memory. A slot not flagged as existing gives "<no level>", which keeps it apart
// from a level saved with an empty name.
std::string slotName(TestHost& host, int slot) {
    game::ScriptableLvlStringsCache cache;
    game::readLvlStringsCache(cache, host.readFile("LvlNamesCache_json.txt"));
    return cache.saveFileExistenceCheck[slot] ? cache.saveFileLvlNames[slot] : "<no level>";
}

TEST(LevelSceneFlow, MainMenuButtonSavesTheLevelBehindTheSavingPanelThenLeavesAtNormalSpeed) {
    TestHost host;
    // A new grass level: its first save holds plain grass only, the tufts and flowers come
    // after it.
    host.writeFile("SaveFileSlot3_json.txt", "||0Q0Q-10|15|");
    // Build index 7 is the level scene that plays slot 3, so the slot file has to be in place
    // before this load.
    host.load(7);
    EXPECT_TRUE(shown(host, "BlackPanel"));
    host.wait(1.1);
    EXPECT_FALSE(shown(host, "BlackPanel"));
    EXPECT_EQ(host.rt().input.requestedOrientation(), engine::Orientation::Portrait);
    // Shows that the tufts are not in the file yet, so finding them after the click proves that
    // this save wrote them.
    ASSERT_EQ(host.readFile("SaveFileSlot3_json.txt").find(",64."), std::string::npos);
    host.click("PauseMenuToggle");
    ASSERT_EQ(host.rt().time.timeScale(), 0);
    host.scene().find("lvlNameInputField")->getComponent<engine::ui::InputField>()->setText("Meadow");
    host.click("MainMenuScene");
    EXPECT_TRUE(shown(host, "CoverScreenSavingPanel"));
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 7) << "the saving panel is shown first";
    host.wait(1.7);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 0);
    EXPECT_EQ(host.rt().time.timeScale(), 1);
    const std::string saved = host.readFile("SaveFileSlot3_json.txt");
    // With a start position of 0, rfind matches only at the front, so a result of 0 means "starts
    // with". The typed name lands before the first bar: "||0Q0Q" becomes "Meadow||0Q0Q", with the
    // description still empty.
    EXPECT_EQ(saved.rfind("Meadow||0Q0Q-10|15|", 0), 0u) << saved.substr(0, 40);
    EXPECT_NE(saved.find(",64."), std::string::npos) << "the grass keeps its tufts";
    EXPECT_EQ(slotName(host, 3), "Meadow");
}

TEST(LevelSceneFlow, AFailedSaveOnTheWayToTheMenuKeepsThePlayerInTheLevel) {
    TestHost host;
    host.writeFile("SaveFileSlot3_json.txt", "Cove||0Q0Q-10|15|13.0.0");
    host.load(7);
    host.wait(1.1);
    host.click("PauseMenuToggle");
    host.scene().find("lvlNameInputField")->getComponent<engine::ui::InputField>()->setText("Renamed");
    // Returning false makes that stage fail. Only "rename" does, so the earlier stages of the
    // write go through and the old file must still survive whole.
    engine::Files::setFaultHook([](std::string_view stage, const std::string&) { return stage != "rename"; });
    host.click("MainMenuScene");
    // The hook is static and would fail later saves too, including the second click below. It is
    // cleared before the first ASSERT, which could leave the test early.
    engine::Files::setFaultHook({});
    ASSERT_EQ(host.rt().scenes.activeBuildIndex(), 7);
    EXPECT_EQ(host.scene().find("CoverScreenSavingPanelText")->getComponent<engine::ui::Text>()->text,
              "Saving failed!\nYour level could not be written.");
    // The same wait is enough to reach the menu after a good save, so still being in scene 7 means
    // the move was called off and is not merely late.
    host.wait(1.7);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 7);
    EXPECT_FALSE(host.rt().scenes.hasPendingLoad());
    EXPECT_FALSE(shown(host, "CoverScreenSavingPanel"));
    EXPECT_TRUE(shown(host, "PauseMenu"));
    EXPECT_EQ(host.rt().time.timeScale(), 0);
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt"), "Cove||0Q0Q-10|15|13.0.0");

    // With the disk back, the same button saves and leaves.
    host.click("MainMenuScene");
    host.wait(1.7);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 0);
    // The name was typed only before the failed attempt, so the input field must have kept it for
    // this one.
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt").rfind("Renamed|", 0), 0u);
}

// Runs the flow components in a small scene of its own, without the game's scenes registered. The
// three pointers stay null until build() has loaded that scene, so each test calls build() first.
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
            // The fields are filled in before the first frame starts the scene, so the components
            // start with these values.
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
    // The two waits bracket the two seconds: 1.9 is just short, 2.1 in total is just past. Game
    // time stands at zero throughout, so only real time can end the wait.
    host.wait(1.9);
    EXPECT_TRUE(black->activeSelf());
    host.wait(0.2);
    EXPECT_FALSE(black->activeSelf());
}

TEST_F(FlowFixture, WithNoWaitTheBlackPanelGoesInTheFrameAfterTheStart) {
    build(0);
    host.frame();  // the scene starts
    // Even a wait of zero seconds leaves the panel up for the starting frame.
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
    // Compared with the game clock and not with a fixed 2.0, since the frames need not add up to
    // exactly one second.
    EXPECT_NEAR(turned, host.rt().time.time() * 2, 1e-3);
    // Rules out a sky and a clock that both stayed at zero, which would pass the check above.
    EXPECT_GT(turned, 1.5f);
    host.rt().time.setTimeScale(0);
    // At speed 2, three seconds of real time would add 6 to the rotation if the sky did not follow
    // game time.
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

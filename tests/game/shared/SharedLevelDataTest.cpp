// The level of a slot in its shared-screen scene: the same slot file and names-cache entry as
// the single-player scene, player 2's fields left out of both, the save button, autosave and
// quit behind the shared screen's own panels, the switch between the slot's two scenes, and
// each player's colour.
#include <gtest/gtest.h>

#include <utility>

#include "SharedScene.h"
#include "engine/physics/Body.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertisingSdk.h"
#include "game/ads/RecordingAdvertising.h"
#include "game/play/flow/ChangeBetweenSingleAndMultiManagerScript.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "game/world/SharedModeSavingUIManager.h"
#include "game/world/TileAssets.h"

namespace {

using shared_test::SharedScene;
using testing_support::TestHost;

// Runs the shared-screen scenes on real slot files and checks that a level is the same whichever
// of its slot's two scenes opens or saves it. The tests write a level, load a scene by its build
// index, change it through the fields, tiles and buttons, and read the slot file and the names
// cache back. The level text holds name, description, start position, camera size and tiles,
// parted by bars. Saving and switching write at once and then wait in real time, so the checks are
// placed before and after those waits. The colour test works through the stored preferences
// instead of the level file.
constexpr const char* kLevel = "Orchard|Two gardeners|3Q-2Q-10|15|13.0.0,11.1.0,120.2.2,";

engine::ui::InputField& field(TestHost& host, const char* name) {
    return *host.scene().find(name)->getComponent<engine::ui::InputField>();
}
bool shown(TestHost& host, const char* name) {
    engine::SceneObject* o = host.scene().find(name);
    return o && o->activeInHierarchy();
}
game::ScriptableLvlStringsCache cacheOf(TestHost& host) {
    game::ScriptableLvlStringsCache cache;
    game::readLvlStringsCache(cache, host.readFile("LvlNamesCache_json.txt"));
    return cache;
}
const engine::TileAsset* tileAt(TestHost& host, const char* layer, int x, int y) {
    return host.scene().find(layer)->getComponent<engine::CellLayer>()->get({x, y, 0});
}
// The level text up to its tiles: name, description, spawn, camera size.
std::string headOf(const std::string& level) {
    std::size_t p = 0;
    for (int i = 0; i < 4; ++i) p = level.find('|', p) + 1;
    return level.substr(0, p);
}

TEST(SharedLevelData, OneLevelInBothScenesOfItsSlot) {
    TestHost host;
    const game::TileAssets& tiles = game::tileAssets();
    host.writeFile("SaveFileSlot3_json.txt", kLevel);
    host.load(8);
    host.frame();
    EXPECT_EQ(field(host, "lvlNameInputField").text(), "Orchard");
    EXPECT_EQ(field(host, "lvlDescriptionInputField").text(), "Two gardeners");
    EXPECT_EQ(field(host, "p2LvlNameInputField").text(), "") << "player 2's pair is not filled";
    EXPECT_EQ(tileAt(host, "liquid", 0, 0), &tiles.WaterBase);
    EXPECT_EQ(tileAt(host, "collider", 2, 2), &tiles.FireplaceFullAniTile);
    EXPECT_EQ(host.scene().find("Avatar")->position(), (engine::Vec3{3, -2, -10}));

    // Changed and saved in the shared scene, opened in the single-player one.
    host.scene().find("collider")->getComponent<engine::CellLayer>()->set({5, 5, 0}, &tiles.Table);
    field(host, "lvlNameInputField").setText("Orchard at dusk");
    field(host, "p2LvlNameInputField").setText("Player two was here");
    field(host, "p2LvlDescriptionInputField").setText("and here");
    host.wait(1.1);
    host.click("PauseMenuToggle");
    host.click("SaveButton");
    const std::string saved = host.readFile("SaveFileSlot3_json.txt");
    EXPECT_EQ(headOf(saved).substr(0, headOf(saved).find('|', 16)), "Orchard at dusk|Two gardeners");
    EXPECT_EQ(saved.find("Player two"), std::string::npos);
    EXPECT_EQ(saved.find("and here"), std::string::npos);
    EXPECT_EQ(cacheOf(host).saveFileLvlNames[3], "Orchard at dusk");
    EXPECT_EQ(cacheOf(host).saveFileLvlDescriptions[3], "Two gardeners");

    host.rt().scenes.load(7);
    host.frame(2);
    EXPECT_EQ(field(host, "lvlNameInputField").text(), "Orchard at dusk");
    EXPECT_EQ(tileAt(host, "collider", 5, 5), &tiles.Table);
    EXPECT_EQ(tileAt(host, "collider", 2, 2), &tiles.FireplaceFullAniTile);
}

// Player 2 starts beside player 1's stored place; back to the map centre takes player 1 only.
TEST(SharedLevelData, PlayerTwoStartsBesidePlayerOneAndOnlyPlayerOneGoesToTheCentre) {
    TestHost host;
    host.writeFile("SaveFileSlot0_json.txt", kLevel);
    host.load(2);
    host.wait(1.1);
    const engine::Vec3 p2 = host.scene().find("Avatar2")->position();
    EXPECT_NEAR(p2.x, 5, 0.05);
    EXPECT_NEAR(p2.y, -2, 0.05);
    host.click("PauseMenuToggle");
    host.click("SpawnInMapCenter");
    EXPECT_FALSE(host.scene().find("PauseMenu")->activeInHierarchy()) << "the menu closes to show the move";
    EXPECT_EQ(host.scene().find("Avatar")->position(), (engine::Vec3{0, 0, -10}));
    EXPECT_EQ(host.scene().find("Avatar2")->position(), p2);
}

// The recorder comes before the host here too, so it outlives the game that reports to it. SetUp
// stores the level before the scene loads and clears the recorder once the start is over.
struct SharedSaving : ::testing::Test {
    game::RecordingAdvertising ads;
    game::ScopedAdvertisingSdk useAds{ads};
    TestHost host{{.frameTime = 0.1}};
    game::SharedModeSavingUIManager* saving = nullptr;

    void SetUp() override {
        host.rt().settings["adsGameId"] = "1234567";
        host.writeFile("SaveFileSlot0_json.txt", kLevel);
        host.load(2);
        saving = host.scene().findComponent<game::SharedModeSavingUIManager>();
        ASSERT_NE(saving, nullptr);
        host.wait(1.2);
        ads.clear();
    }
    float timeScale() { return host.rt().time.timeScale(); }
};

TEST_F(SharedSaving, TheSaveButtonSavesBehindTheSharedPanelAndTheMenuStaysPaused) {
    host.click("PauseMenuToggle");
    field(host, "lvlNameInputField").setText("Harvest");
    host.click("SaveButton");
    EXPECT_TRUE(shown(host, "SharedModeCoverScreenSavingPanel"));
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the file begins with the new name.
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt").rfind("Harvest|", 0), 0u);
    host.wait(1.7);
    EXPECT_FALSE(shown(host, "SharedModeCoverScreenSavingPanel"));
    EXPECT_EQ(timeScale(), 0) << "back in the pause menu, still paused";
}

TEST_F(SharedSaving, AFailedSaveSaysSoRestoresTheSpeedAndKeepsTheOldFile) {
    field(host, "lvlNameInputField").setText("Lost?");
    engine::Files::setFaultHook([](std::string_view stage, const std::string&) { return stage != "rename"; });
    saving->Save();
    engine::Files::setFaultHook({});
    EXPECT_EQ(host.scene().find("SharedModeCoverScreenSavingPanelText")->getComponent<engine::ui::Text>()->text,
              "Saving failed!\nYour level could not be written.");
    // The whole text is compared, so a failed save may not change even a part of the old file.
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), kLevel);
    host.wait(1.7);
    EXPECT_FALSE(shown(host, "SharedModeCoverScreenSavingPanel"));
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(SharedSaving, AutosaveAfter500SecondsThenAnAdvertisementAndQuitSavesAtOnce) {
    field(host, "lvlNameInputField").setText("Autumn");
    // Stops half a second before the mark. The next second takes the timer past 500, with the
    // panel up for about half a second when it is checked.
    host.wait(499.5 - saving->currentTimerTime);
    EXPECT_FALSE(shown(host, "SharedModeCoverScreenAutosavingPanel"));
    host.wait(1);
    EXPECT_TRUE(shown(host, "SharedModeCoverScreenAutosavingPanel"));
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt").rfind("Autumn|", 0), 0u);
    EXPECT_EQ(timeScale(), 0);
    host.wait(1.7);
    EXPECT_EQ(ads.showCount(), 1);
    EXPECT_EQ(timeScale(), 1);

    field(host, "lvlNameInputField").setText("Winter");
    // Play is running and no panel is up, and no time passes between the quit and the reading of
    // the file.
    host.quit();
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt").rfind("Winter|", 0), 0u);
}

// From slot 3's single-player scene (7) to its shared-screen scene (8) and back: the level is
// saved first, the other scene opens a second later at normal speed, also from the pause menu,
// also with a save's panel still up, and also when the button is pressed twice.
TEST(SharedLevelFlow, SwitchingSavesWaitsASecondAndOpensTheOtherSceneRunning) {
    TestHost host;
    host.writeFile("SaveFileSlot3_json.txt", kLevel);
    host.load(7);
    host.wait(1.1);
    field(host, "lvlNameInputField").setText("Switched");
    host.click("PauseMenuToggle");
    host.click("SaveButton");
    ASSERT_EQ(host.rt().time.timeScale(), 0);
    // The saving panel covers the menu's buttons; a switch that still comes (twice) while it is
    // up must not keep the game frozen.
    auto* change = host.scene().findComponent<game::ChangeBetweenSingleAndMultiManagerScript>();
    ASSERT_NE(change, nullptr);
    // Called directly because the panel covers the button. The speed is 0 at this point, so the
    // second before the switch has to be counted in real time.
    change->ChangeToTwoPlayerMode();
    host.frame();
    // The second request comes a frame after the first and must neither restart the wait nor open
    // a scene twice.
    change->ChangeToTwoPlayerMode();
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt").rfind("Switched|", 0), 0u);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 7);
    host.wait(1.0);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 8);
    // The switch comes after 1 s, before the save's 1.6 s are over. The new scene must not take
    // over the speed of 0 that the save and the menu had set.
    EXPECT_EQ(host.rt().time.timeScale(), 1);
    // The new scene needs a frame to load the level into its fields.
    host.frame();
    EXPECT_EQ(field(host, "lvlNameInputField").text(), "Switched");

    host.wait(1.1);
    host.click("PauseMenuToggle");
    field(host, "lvlNameInputField").setText("Back alone");
    host.click("ReturnToSingleMode");
    host.wait(1.05);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 7);
    EXPECT_EQ(host.rt().time.timeScale(), 1);
    host.frame();
    EXPECT_EQ(field(host, "lvlNameInputField").text(), "Back alone");
    EXPECT_EQ(cacheOf(host).saveFileLvlNames[3], "Back alone");
}

// The player presses "Two players", goes back to the level within the second the switch
// waits, and paints a cell and walks on: the shared-screen scene opens with both.
TEST(SharedLevelFlow, WhatThePlayerDoesWhileTheSwitchWaitsIsNotLost) {
    TestHost host;
    host.writeFile("SaveFileSlot3_json.txt", kLevel);
    host.load(7);
    host.wait(1.1);
    host.click("PauseMenuToggle");
    host.click("ChangeToTwoPlayerMode");
    const std::string firstSave = host.readFile("SaveFileSlot3_json.txt");
    host.click("PauseMenuToggle");
    host.wait(0.2);
    host.scene().find("ground")->getComponent<engine::CellLayer>()->set({5, 6, 0}, &game::tileAssets().Sand);
    host.scene().find("Avatar")->setPosition({2.5f, 1.5f, -10});
    host.wait(0.9);
    ASSERT_EQ(host.rt().scenes.activeBuildIndex(), 8);
    const std::string slot = host.readFile("SaveFileSlot3_json.txt");
    EXPECT_NE(slot, firstSave);
    EXPECT_EQ(headOf(slot), "Orchard|Two gardeners|2.5Q1.5Q-10|15|");
    host.frame();
    EXPECT_EQ(tileAt(host, "ground", 5, 6), &game::tileAssets().Sand);
}

TEST(SharedLevelFlow, ASwitchWhoseSaveFailsKeepsTheLevelOnScreen) {
    TestHost host;
    host.writeFile("SaveFileSlot3_json.txt", kLevel);
    host.load(8);
    host.wait(1.1);
    host.click("PauseMenuToggle");
    field(host, "lvlNameInputField").setText("Unsaved");
    // The rename fails, so the switch's own save cannot replace the slot file.
    engine::Files::setFaultHook([](std::string_view stage, const std::string&) { return stage != "rename"; });
    host.click("ReturnToSingleMode");
    engine::Files::setFaultHook({});
    // Longer than the second a successful switch takes, so a switch that went ahead in spite of
    // the failure would show in the scene index.
    host.wait(1.5);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 8);
    EXPECT_EQ(field(host, "lvlNameInputField").text(), "Unsaved");
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt"), kLevel);
    EXPECT_NE(host.scene().find("ModeSwitchFailedText")->getComponent<engine::ui::Text>()->text, "");
}

// Each player's colour buttons store that player's keys and paint that player's avatar; the
// next scene start shows both again.
TEST(SharedColours, EachPlayerChoosesTheirOwnColour) {
    TestHost host;
    host.load(2);
    host.wait(1.1);
    host.click("PauseMenuToggle");
    // Avatars carry a sprite and swatches an interface image, so the sprite is tried first. The
    // object is looked up by name on each call, which keeps this usable after a new scene is
    // loaded.
    auto colourOf = [&](const char* object) {
        engine::SceneObject* o = host.scene().find(object);
        if (auto* sprite = o->getComponent<engine::SpriteView>()) return sprite->color;
        return o->getComponent<engine::ui::Image>()->color;
    };
    auto expectColour = [](engine::Color c, float r, float g, float b) {
        EXPECT_NEAR(c.r, r, 1e-3);
        EXPECT_NEAR(c.g, g, 1e-3);
        EXPECT_NEAR(c.b, b, 1e-3);
    };
    // Before any choice each swatch shows what its avatar wears (player 2 a pale blue).
    for (auto [swatch, avatar] :
         {std::pair{"P1ModeColorSwatch", "Avatar"}, std::pair{"P2ModeColorSwatch", "Avatar2"}}) {
        const engine::Color worn = colourOf(avatar);
        expectColour(colourOf(swatch), worn.r, worn.g, worn.b);
    }
    // The loop above would also pass if swatch and avatar were both plain white. A red part below
    // 0.9 shows that player 2's own colour is there.
    EXPECT_LT(colourOf("P2ModeColorSwatch").r, 0.9f);

    host.click("P2ModeColor5");
    host.click("P1ModeColor0");
    // Preferences hold whole numbers up to 255 and the scene uses fractions: 253 / 255 = 0.992,
    // 213 / 255 = 0.835 and 65 / 255 = 0.255. Player 1's red of 180 gives 0.706.
    EXPECT_EQ(host.rt().prefs.get("p2PrefsColorR"), 253);
    EXPECT_EQ(host.rt().prefs.get("p2PrefsColorG"), 213);
    EXPECT_EQ(host.rt().prefs.get("p2PrefsColorB"), 65);
    EXPECT_EQ(host.rt().prefs.get("p1PrefsColorR"), 180);
    expectColour(colourOf("Avatar2"), 0.992f, 0.835f, 0.255f);
    expectColour(colourOf("P2ModeColorSwatch"), 0.992f, 0.835f, 0.255f);
    expectColour(colourOf("Avatar"), 0.706f, 0.125f, 0.165f);

    // Loading the same scene again builds new avatars and swatches, so their colours can only come
    // from the stored preferences.
    host.rt().scenes.load(2);
    host.frame(2);
    expectColour(colourOf("Avatar2"), 0.992f, 0.835f, 0.255f);
    expectColour(colourOf("P1ModeColorSwatch"), 0.706f, 0.125f, 0.165f);
    // The single player is player 1.
    host.rt().scenes.load(1);
    host.frame(2);
    expectColour(colourOf("Avatar"), 0.706f, 0.125f, 0.165f);
}

}  // namespace

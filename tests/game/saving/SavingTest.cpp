// When the single-player level is saved: the save button, the autosave after 500 s of play,
// quitting and going to the background, each behind its covering panel for 1.6 s of real
// time, on the virtual clock of a real level scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertisingSdk.h"
#include "game/ads/RecordingAdvertising.h"
#include "game/unplaced/DataSavingUIManager.h"
#include "game/world/LevelDataManager.h"
#include "game/world/SavingTriggers.h"
#include "game/world/SavingUIManager.h"
#include "support/TestHost.h"

using game::SavingUIManager;
using testing_support::TestHost;

namespace {

constexpr const char* kLevel = "Garden|Dew|0Q0Q-10|15|13.0.0,13.1.0";
constexpr const char* kCacheSaved =
    "saving level name and description to main menu level info cache, file name: LvlNamesCache_json.txt";

// The order of the members matters: the advertising recorder and its registration exist before the
// host and are destroyed after it, so the running game can reach them for its whole life.
struct SavingFixture : ::testing::Test {
    game::RecordingAdvertising ads;
    game::ScopedAdvertisingSdk useAds{ads};
    // Ten frames a second keeps 500 s of play quick; the game only sees the clock.
    TestHost host{{.frameTime = 0.1}};
    SavingUIManager* saving = nullptr;

    void SetUp() override {
        host.rt().settings["adsGameId"] = "1234567";
        host.writeFile("SaveFileSlot0_json.txt", kLevel);
        host.load(1);
        saving = host.scene().findComponent<SavingUIManager>();
        ASSERT_NE(saving, nullptr);
        host.wait(1.2);  // past the black start panel
        // Drops what the scene's start has already recorded, so showCount covers only what the
        // test itself causes.
        ads.clear();
    }
    int saves() { return host.log().count(kCacheSaved); }
    // Plays on until the autosave timer reads `seconds`.
    void playUntilTimer(float seconds) { host.wait(seconds - saving->currentTimerTime); }
    // Looks at the whole chain of parents, so a panel under a hidden parent counts as hidden. A
    // name that is not in the scene also gives false.
    bool shown(const char* name) {
        engine::SceneObject* o = host.scene().find(name);
        return o && o->activeInHierarchy();
    }
    float timeScale() { return host.rt().time.timeScale(); }
    void rename(const std::string& name) {
        host.scene().find("lvlNameInputField")->getComponent<engine::ui::InputField>()->setText(name);
    }
    // Reads the file anew on each call and cuts it at the first bar, so "Garden|Dew|..." gives
    // "Garden".
    std::string savedName() {
        const std::string text = host.readFile("SaveFileSlot0_json.txt");
        return text.substr(0, text.find('|'));
    }
};

TEST_F(SavingFixture, AutosaveAfter500SecondsOfPlayThenAnAdvertisementAndPlayResumes) {
    rename("Autumn");
    playUntilTimer(499);
    EXPECT_EQ(saves(), 0);
    EXPECT_FALSE(shown("CoverScreenAutosavingPanel"));

    // From 499 the timer passes 500 after about 1 s, which leaves the panel up for roughly 0.5 s
    // of its 1.6 s when the checks run.
    host.wait(1.5);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(savedName(), "Autumn");
    EXPECT_TRUE(shown("CoverScreenAutosavingPanel"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(ads.showCount(), 0) << "the advertisement waits for the panel's 1.6 s";

    host.wait(1.7);
    EXPECT_FALSE(shown("CoverScreenAutosavingPanel"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(ads.showCount(), 1);
    // The timer restarted at the save, stood still behind the panel and has counted only the
    // roughly 0.6 s since play resumed.
    EXPECT_LT(saving->currentTimerTime, 1.0f);

    // Every autosave asks, whatever the start advertisement's preference says.
    host.rt().prefs.set("watchAdOrNot", 0);
    // The length of the wait is worked out once, before it begins, so the restart of the timer at
    // 500 on the way does not lengthen it.
    playUntilTimer(500.5f);
    host.wait(1.7);
    EXPECT_EQ(saves(), 2);
    EXPECT_EQ(ads.showCount(), 2);
}

TEST_F(SavingFixture, SavingAt499SecondsRestartsTheAutosaveTimer) {
    playUntilTimer(499);
    host.click("PauseMenuToggle");
    host.click("SaveButton");
    EXPECT_EQ(saves(), 1);
    EXPECT_TRUE(shown("CoverScreenSavingPanel"));
    EXPECT_TRUE(saving->savingRoutineIsOn);
    // The save sets the timer to 0, and it stays there because the open menu has stopped the
    // game's time.
    EXPECT_EQ(saving->currentTimerTime, 0);
    host.wait(1.7);
    EXPECT_FALSE(shown("CoverScreenSavingPanel"));
    EXPECT_FALSE(saving->savingRoutineIsOn);
    EXPECT_EQ(ads.showCount(), 0) << "only autosaves ask for an advertisement";
    host.click("ResumeButton");

    // 499 s before the save and 495 s after it are far more than 500 s in all, so a timer that had
    // not restarted would have saved by now.
    playUntilTimer(495);
    EXPECT_EQ(saves(), 1) << "no autosave at the old 500 s mark";
    host.wait(5.5);
    EXPECT_EQ(saves(), 2);
    EXPECT_TRUE(shown("CoverScreenAutosavingPanel"));
}

TEST_F(SavingFixture, APausedGameNeverAutosavesHoweverLongThePause) {
    host.wait(100);
    host.click("PauseMenuToggle");
    ASSERT_EQ(timeScale(), 0);
    const float before = saving->currentTimerTime;
    // Frames of a whole second carry the pause to 2000 s, four times the autosave interval, in a
    // tenth of the frames.
    host.backend().setFrameTime(1.0);  // a long, slow pause
    host.wait(2000);
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(saving->currentTimerTime, before);
}

TEST_F(SavingFixture, ASaveGivesTheGameBackAtTheSpeedItHadSoThePauseMenuStaysPaused) {
    host.click("PauseMenuToggle");
    ASSERT_EQ(timeScale(), 0);
    // The speed is already 0 when this save begins, so 0 is also what it has to give back. Setting
    // it to 1 at the end would run the game behind the open menu.
    host.click("SaveButton");
    EXPECT_EQ(timeScale(), 0);
    host.wait(1.7);
    EXPECT_FALSE(shown("CoverScreenSavingPanel"));
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_EQ(timeScale(), 0) << "the pause menu is still open";
    // Left open long after the save, the menu hides no autosave and no advertisement.
    host.wait(600);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(ads.showCount(), 0);
    host.click("ResumeButton");
    EXPECT_EQ(timeScale(), 1);

    // In play a save (here on going to the background) resumes at normal speed.
    host.push(engine::RawEvent{engine::RawEvent::Kind::AppBackground});
    host.frame();
    EXPECT_EQ(timeScale(), 0);
    host.wait(1.7);
    // The speed comes back after the panel's time even though no return to the foreground was
    // sent.
    EXPECT_EQ(timeScale(), 1);
}

// The pause key (P, a pad's Start) reaches no pause menu while a save covers the screen: the
// covered pause button cannot be pressed either, and the save gives back the speed it found.
TEST(SavingCover, ThePauseKeyWaitsUntilTheSaveIsOverInBothLevelScenes) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene == 1 ? "single player" : "shared screen");
        TestHost host{{.frameTime = 0.1}};
        host.writeFile("SaveFileSlot0_json.txt", kLevel);
        host.load(scene);
        auto* saving = host.scene().findComponents<game::SavingTriggers>().front();
        auto shown = [&host](const char* name) { return host.scene().find(name)->activeInHierarchy(); };
        auto saves = [&host] { return host.log().count(kCacheSaved); };
        host.wait(1.2);

        // An autosave comes while playing; P pressed behind its panel opens no menu.
        host.backend().setFrameTime(1.0);  // long stretches of play go by in big steps
        host.wait(495 - saving->currentTimerTime);
        host.backend().setFrameTime(0.1);
        host.wait(500.05 - saving->currentTimerTime);
        ASSERT_TRUE(saving->autosavingPanel()->activeInHierarchy());
        host.key(engine::Key::P);
        host.wait(1.7);
        EXPECT_FALSE(saving->autosavingPanel()->activeInHierarchy());
        EXPECT_FALSE(shown("PauseMenu"));
        EXPECT_EQ(host.rt().time.timeScale(), 1);

        // A save from the pause menu: P behind the saving panel leaves the menu open and the
        // game paused, so no autosave comes behind it, however long it stays open.
        host.click("PauseMenuToggle");
        host.click("SaveButton");
        const int saved = saves();
        host.key(engine::Key::P);
        host.wait(1.7);
        EXPECT_TRUE(shown("PauseMenu"));
        EXPECT_EQ(host.rt().time.timeScale(), 0);
        host.backend().setFrameTime(1.0);
        host.wait(600);
        host.backend().setFrameTime(0.1);
        EXPECT_EQ(saves(), saved);
        // Once the panel is gone the key works as ever.
        host.key(engine::Key::P);
        host.frame();
        EXPECT_FALSE(shown("PauseMenu"));
        EXPECT_EQ(host.rt().time.timeScale(), 1);
    }
}

TEST_F(SavingFixture, QuittingWritesTheLevelAtOnceEvenDuringASave) {
    host.click("PauseMenuToggle");
    host.click("SaveButton");
    // The name changes after the button's save has written, so only the write made by quitting can
    // put it in the file.
    rename("Changed while saving");
    host.quit();
    EXPECT_EQ(saves(), 2);
    EXPECT_EQ(savedName(), "Changed while saving");
}

TEST_F(SavingFixture, ThePauseMenuQuitButtonSavesTheLevelOnTheWayOut) {
    rename("Goodbye");
    host.click("PauseMenuToggle");
    host.click("QuitGame");
    EXPECT_TRUE(host.log().contains("QUIT!"));
    // The button only asks for the end. The test then carries it out with quit, as the program's
    // main loop is not running here.
    ASSERT_TRUE(host.rt().quitRequested());
    host.quit();
    EXPECT_EQ(savedName(), "Goodbye");
}

TEST_F(SavingFixture, GoingToTheBackgroundSavesLikeAQuit) {
    rename("Pocketed");
    host.push(engine::RawEvent{engine::RawEvent::Kind::AppBackground});
    host.frame();
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(savedName(), "Pocketed");
    host.push(engine::RawEvent{engine::RawEvent::Kind::AppForeground});
    host.frame();
    EXPECT_EQ(saves(), 1) << "coming back saves nothing";
}

TEST_F(SavingFixture, AnAutosaveDuringARequestedSaveIsDroppedAndTheTimerRestarts) {
    saving->Save();
    // Something else lets the game run during the save's wait.
    host.rt().time.setTimeScale(1);
    // One frame of 0.1 s takes the timer from 499.95 to 500.05, past the mark while the requested
    // save is still waiting.
    saving->currentTimerTime = 499.95f;
    host.frame();
    EXPECT_EQ(saves(), 1);
    EXPECT_FALSE(shown("CoverScreenAutosavingPanel"));
    EXPECT_LT(saving->currentTimerTime, 0.2f);
    host.wait(1.7);
    EXPECT_EQ(ads.showCount(), 0);
}

TEST_F(SavingFixture, OverlappingSavesKeepThePanelUntilTheLastOneEnds) {
    saving->Save();
    host.wait(1.0);
    saving->Save();
    // The first save would end at 1.6 s and the second, begun at 1.0 s, at 2.6 s. This check falls
    // at 1.8 s, between the two, and the last one at 2.8 s.
    host.wait(0.8);
    EXPECT_TRUE(shown("CoverScreenSavingPanel")) << "the second save is still waiting";
    EXPECT_EQ(timeScale(), 0);
    host.wait(1.0);
    EXPECT_FALSE(shown("CoverScreenSavingPanel"));
    // The second save began while the speed was already 0. The speed to give back is the 1 from
    // before the first save, otherwise the game would stay frozen.
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(SavingFixture, ASaveThatReachedTheDiskSaysSavedAtTheEndOfItsPanel) {
    auto label = [&] {
        return host.scene().find("CoverScreenSavingPanelText")->getComponent<engine::ui::Text>()->text;
    };
    saving->Save();
    EXPECT_EQ(label(), "Saving...");
    host.wait(game::SavingTriggers::coverSeconds - game::SavingTriggers::savedSeconds - 0.1);
    EXPECT_EQ(label(), "Saving...");
    host.wait(0.2);
    EXPECT_EQ(label(), "Saved");
    EXPECT_TRUE(shown("CoverScreenSavingPanel"));
    host.wait(game::SavingTriggers::savedSeconds);
    EXPECT_FALSE(shown("CoverScreenSavingPanel")) << "the panel's time is as before";
}

TEST_F(SavingFixture, AFailedSaveSaysSoThenHidesItsPanelAndResumes) {
    // The hook lets the stages before the rename pass and fails the rename itself, so the new text
    // never takes the place of the old file.
    engine::Files::setFaultHook([](std::string_view stage, const std::string&) { return stage != "rename"; });
    rename("Lost?");
    saving->Save();
    // The write is over when Save returns, so the hook can go at once. It is shared by the whole
    // process and would make later saves fail too.
    engine::Files::setFaultHook({});
    EXPECT_TRUE(shown("CoverScreenSavingPanel"));
    EXPECT_EQ(host.scene().find("CoverScreenSavingPanelText")->getComponent<engine::ui::Text>()->text,
              "Saving failed!\nYour level could not be written.");
    EXPECT_EQ(savedName(), "Garden") << "the old file stays whole";
    EXPECT_FALSE(host.log().texts(engine::LogLevel::Error).empty());
    host.wait(1.7);
    EXPECT_FALSE(shown("CoverScreenSavingPanel"));
    EXPECT_EQ(timeScale(), 1);

    // The field still holds the new name, so a second try without the fault stores it and replaces
    // the failure text on the panel.
    saving->Save();
    EXPECT_EQ(host.scene().find("CoverScreenSavingPanelText")->getComponent<engine::ui::Text>()->text, "Saving...");
    EXPECT_EQ(savedName(), "Lost?");
}

TEST_F(SavingFixture, LeavingTheSceneDuringASaveDoesNotLeaveTheGameFrozen) {
    saving->Save();
    // The scene goes away before the 1.6 s are over, so the normal end of the save never comes
    // there. The speed has to be given back all the same.
    host.rt().scenes.load(0);
    host.frame();
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(SavingFixture, PlainSaveButtonSavesAtOnceWithoutPanelOrPause) {
    auto& plain = host.scene().createObject("PlainSave").addComponent<game::DataSavingUIManager>();
    plain.levelDataManagerScript = host.scene().findComponent<game::LevelDataManager>();
    host.frame();  // its start loads the level again
    // The new name has to be set after that frame, since loading the level again fills the field
    // with the stored one.
    rename("Quick");
    plain.Save();
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(savedName(), "Quick");
    EXPECT_TRUE(host.log().contains("Game finished saving! animation"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("CoverScreenSavingPanel"));
}

}  // namespace

// One game at a time writes a slot, and the player sees which: a slot another running game has
// open says so on its button, and opening it, creating over it and deleting it are refused on
// screen with the reason (delete at its first press, before the player is asked to confirm); a
// level scene started on such a slot shows a notice and saves nothing. The other game is played
// here by a second holder of the slot's lock, which is what a running level scene holds.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MenuTestSupport.h"
#include "engine/platform/FileLock.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LvlStringsCacheLock.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "game/world/SlotFiles.h"

using namespace menu_tests;
using game::MainMenuSaveFileManager;
using testing_support::TestHost;

namespace {

constexpr const char* kFarm = "Farm|sheep|0Q0Q-10|15|11.0.0,";

struct OtherGame : ::testing::Test {
    TestHost host;
    engine::FileLock otherGame;
    void holdSlot(int slot) {
        ASSERT_EQ(otherGame.tryLock(host.path(game::slotLockFileName(slot))), engine::FileLock::Result::taken);
    }
    void openMenu() {
        host.load(0);
        host.frame();
        host.click("OpenSaveFileListButton");
    }
    void select(int slot) {
        host.click("SaveFileButton" + std::to_string(slot));
        host.click("SaveFileListNextButton");
    }
    void expectRefused() {
        EXPECT_TRUE(shown(host, "PopUpMessagePanel"));
        EXPECT_EQ(text(host, "PopUpMessageText"), MainMenuSaveFileManager::heldPopUpText);
        host.click("ClosePopUpButton");
    }
};

TEST_F(OtherGame, ASlotOpenElsewhereIsShownSoAndNeitherOpenedNorDeleted) {
    host.writeFile("SaveFileSlot2_json.txt", kFarm);
    holdSlot(2);
    openMenu();
    EXPECT_EQ(slotLabels(host, 2), (std::array<std::string, 3>{"Save File 3", "Farm", "Open in another game"}));
    EXPECT_TRUE(menu(host).slotHeldElsewhere(2));
    EXPECT_FALSE(menu(host).slotHeldElsewhere(3));

    select(2);
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Farm");
    EXPECT_EQ(text(host, "lvlMoreInfoDescTextDisplay"), MainMenuSaveFileManager::heldInfoText);
    host.click("SaveFileInfoStartButton");
    host.frame();
    EXPECT_EQ(host.scene().buildIndex(), 0) << "the level is not opened";
    expectRefused();
    // Delete is refused at the first press: the player is not asked to confirm a deletion that
    // cannot happen.
    host.click("OpenDeleteLvlPanelButton");
    EXPECT_FALSE(shown(host, "DeleteLvlPanel"));
    expectRefused();
    EXPECT_EQ(host.readFile("SaveFileSlot2_json.txt"), kFarm) << "not deleted";

    // The other game lets go: choosing the slot again finds it free, and it opens.
    otherGame.release();
    host.click("SaveFileInfoBackButton");
    select(2);
    EXPECT_EQ(slotLabels(host, 2)[2], "sheep");
    EXPECT_EQ(text(host, "lvlMoreInfoDescTextDisplay"), "sheep");
    host.click("SaveFileInfoStartButton");
    host.frame();
    EXPECT_EQ(host.scene().buildIndex(), 5);
    EXPECT_FALSE(shown(host, "UnreadableSlotPanel"));
}

TEST_F(OtherGame, ASlotOpenedElsewhereWhileTheDeleteQuestionIsShownIsRefusedAtTheConfirm) {
    host.writeFile("SaveFileSlot3_json.txt", kFarm);
    openMenu();
    select(3);
    host.click("OpenDeleteLvlPanelButton");
    ASSERT_TRUE(shown(host, "DeleteLvlPanel"));
    holdSlot(3);
    host.click("DeleteLvl");
    EXPECT_FALSE(shown(host, "DeleteLvlPanel"));
    expectRefused();
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt"), kFarm) << "not deleted";
    EXPECT_EQ(slotLabels(host, 3)[2], "Open in another game");
}

TEST_F(OtherGame, TheListFollowsGamesOpeningAndClosingSlotsWhileItIsShown) {
    host.writeFile("SaveFileSlot1_json.txt", kFarm);
    openMenu();
    EXPECT_EQ(slotLabels(host, 1)[2], "sheep");
    holdSlot(1);
    host.wait(1.2);
    EXPECT_EQ(slotLabels(host, 1)[2], "Open in another game");
    otherGame.release();
    host.wait(1.2);
    EXPECT_EQ(slotLabels(host, 1)[2], "sheep");
}

TEST_F(OtherGame, AnEmptySlotOpenElsewhereIsNotOfferedForANewLevel) {
    openMenu();
    // The other game opens the empty slot after the menu listed it.
    holdSlot(4);
    select(4);
    EXPECT_FALSE(shown(host, "SaveFileNewPanel"));
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Open in another game");
    EXPECT_EQ(slotLabels(host, 4)[2], "Open in another game");

    // Taken while the new-level panel was already open: Create is refused and writes nothing.
    otherGame.release();
    host.click("SaveFileInfoBackButton");
    select(4);
    ASSERT_TRUE(shown(host, "SaveFileNewPanel"));
    holdSlot(4);
    host.click("SaveFileNewStartButton");
    host.frame();
    EXPECT_EQ(host.scene().buildIndex(), 0);
    expectRefused();
    EXPECT_FALSE(host.fileExists("SaveFileSlot4_json.txt"));
}

TEST_F(OtherGame, ALevelStartedOnASlotOpenElsewhereShowsANoticeAndSavesNothing) {
    host.writeFile("SaveFileSlot0_json.txt", kFarm);
    holdSlot(0);
    host.load(1);
    host.frame(3);
    EXPECT_TRUE(shown(host, "UnreadableSlotPanel"));
    EXPECT_EQ(text(host, "UnreadableSlotTitle"), game::LevelDataManager::heldSlotTitle);
    EXPECT_EQ(text(host, "UnreadableSlotText"), game::LevelDataManager::heldSlotText(0));
    auto* data = host.scene().findComponent<game::LevelDataManager>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->slotHeldElsewhere());
    EXPECT_FALSE(data->Save());
    host.quit();
    EXPECT_EQ(host.rt().runFaults(), (std::vector<std::string>{"the level was not saved when the game quit; "
                                                               "SaveFileSlot0_json.txt keeps what it held before"}));
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), kFarm);
    EXPECT_TRUE(
        host.log().contains("slot 0 is open in another running game; the level is not opened here and "
                            "nothing is saved over it"));
}

// Another game updating the names cache holds its lock for the read and the write: a save
// meanwhile waits for it and then writes its own entry into the cache as the other left it,
// so both entries land.
TEST_F(OtherGame, ASaveWaitsForAnotherGamesCacheUpdateAndBothLand) {
    host.writeFile("SaveFileSlot0_json.txt", kFarm);
    host.load(1);
    host.frame(3);
    auto* data = host.scene().findComponent<game::LevelDataManager>();
    ASSERT_NE(data, nullptr);
    engine::FileLock cacheLock;
    ASSERT_EQ(cacheLock.tryLock(host.path(game::LvlStringsCacheLock::fileName)), engine::FileLock::Result::taken);
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        game::ScriptableLvlStringsCache cache;
        game::readLvlStringsCache(cache, host.readFile("LvlNamesCache_json.txt"));
        game::setLvlStringsCacheEntry(cache, 5, "Other game's level", "", true);
        host.writeFile("LvlNamesCache_json.txt", game::serializeLvlStringsCache(cache));
        cacheLock.release();
    });
    EXPECT_TRUE(data->Save());
    other.join();
    game::ScriptableLvlStringsCache cache;
    ASSERT_TRUE(game::readLvlStringsCache(cache, host.readFile("LvlNamesCache_json.txt")));
    EXPECT_EQ(cache.saveFileLvlNames[0], "Farm");
    EXPECT_EQ(cache.saveFileLvlNames[5], "Other game's level");
}

}  // namespace

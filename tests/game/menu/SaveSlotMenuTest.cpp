// The save-slot menu played through its buttons: first run, listing, choosing, creating,
// opening and deleting levels, and what it leaves in the files and preferences.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "MenuTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/unplaced/ChooseWhichSave.h"
#include "game/world/LevelTextReader.h"

using namespace menu_tests;
using game::MainMenuSaveFileManager;
using game::ScriptableLvlStringsCache;
using testing_support::TestHost;

namespace {

// Plays the main menu by clicking its named controls on a TestHost, then checks what the panels
// show, what the slot files and the names cache hold, which preferences are stored and which scene
// is open. A session writes its files first, since openMenu loads scene 0 and the slots are listed
// from what is there. From there selectSlot leads to the info panel of a slot with a level or the
// new-level panel of an empty one. GoogleTest builds a new fixture for each TEST_F, so a session
// starts with its own host. The shortening rule and ChooseWhichSave are tested without the menu.
struct MenuFixture : ::testing::Test {
    TestHost host;
    void openMenu() {
        host.load(0);
        host.frame();
    }
    // From the first page to the chosen slot's info or new-level panel.
    void selectSlot(int slot) {
        // The first page's button is clicked only while it is shown, so this works from the first
        // page and also from the list, as after a panel's Back button.
        if (shown(host, "OpenSaveFileListButton")) host.click("OpenSaveFileListButton");
        host.click("SaveFileButton" + std::to_string(slot));
        // The slot has to be clicked before this button, which is not interactable until a slot
        // has been chosen.
        host.click("SaveFileListNextButton");
    }
    bool selectInteractable() { return menu(host).selectButton->interactable(); }
};

// No file is written before the menu opens, so the labels and the cache checked here come from the
// menu alone.
TEST_F(MenuFixture, FirstRunListsSevenEmptySlotsAndWritesTheFreshCache) {
    openMenu();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Slots count from 0 in file names and calls but from 1 in titles: slot 0 is "Save File 1"
        // and slot 6 is "Save File 7".
        const std::array<std::string, 3> expected{"Save File " + std::to_string(i + 1), "Empty Slot",
                                                  "No level save here yet"};
        EXPECT_EQ(slotLabels(host, i), expected);
    }
    // The whole text is compared, so a change in the order of the keys or in the spacing of the
    // written cache fails here too.
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), kFreshCache);
    EXPECT_FALSE(selectInteractable());
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 1);
    EXPECT_EQ(host.rt().prefs.get("watchAdOrNot"), 1);
    EXPECT_TRUE(shown(host, "MainMenuPanel"));
    EXPECT_FALSE(shown(host, "SaveFileListPanel"));
}

TEST_F(MenuFixture, ChoosingASlotEnablesSelectAndGoingBackForgetsIt) {
    openMenu();
    host.click("OpenSaveFileListButton");
    EXPECT_TRUE(shown(host, "SaveFileListPanel"));
    EXPECT_FALSE(shown(host, "MainMenuPanel"));
    host.click("SaveFileButton3");
    EXPECT_TRUE(selectInteractable());
    auto& m = menu(host);
    // The choice is held twice, as the manager's focus pointer and as a flag on the button. The
    // two have to change together: choosing slot 5 must also clear slot 3's flag, or two slots
    // would count as chosen.
    EXPECT_EQ(m.focus, m.saveFileButtonScriptArray[3]);
    EXPECT_TRUE(m.saveFileButtonScriptArray[3]->isFocus);
    host.click("SaveFileButton5");
    EXPECT_FALSE(m.saveFileButtonScriptArray[3]->isFocus);
    EXPECT_TRUE(m.saveFileButtonScriptArray[5]->isFocus);
    EXPECT_TRUE(m.saveFileButtonScriptArray[5]->saveFileButton->isSelected());

    // Back from the list drops the choice altogether, whereas Back from an info panel returns to
    // the list with the slot still in focus.
    host.click("SaveFileListBackButton");
    EXPECT_EQ(m.focus, nullptr);
    EXPECT_FALSE(m.saveFileButtonScriptArray[5]->isFocus);
    EXPECT_FALSE(selectInteractable());
    EXPECT_TRUE(shown(host, "MainMenuPanel"));
}

TEST_F(MenuFixture, NamesAreShortenedOnTheSlotButtonAndShownWholeOnTheInfoPanel) {
    // These two lengths sit on either side of the limit. Thirty characters are shown whole; with
    // 31, the first 30 are kept and "..." is added, so the button shows 33 characters and the
    // final "c" is lost.
    const std::string thirty(30, 'a');
    const std::string thirtyOne = std::string(30, 'b') + "c";
    game::ScriptableLvlStringsCache cache;
    game::setLvlStringsCacheEntry(cache, 0, thirty, thirtyOne, true);
    game::setLvlStringsCacheEntry(cache, 1, thirtyOne, "", true);
    host.writeFile("LvlNamesCache_json.txt", game::serializeLvlStringsCache(cache));
    // The slot files repeat the cache's texts in full. If they differed, the menu would list the
    // files' texts and mend the cache, and the test would no longer be about shortening alone.
    host.writeFile("SaveFileSlot0_json.txt", thirty + "|" + thirtyOne + "|0Q0Q-10|15|");
    host.writeFile("SaveFileSlot1_json.txt", thirtyOne + "||0Q0Q-10|15|");
    openMenu();
    EXPECT_EQ(slotLabels(host, 0)[1], thirty);
    EXPECT_EQ(slotLabels(host, 0)[2], std::string(30, 'b') + "...");
    EXPECT_EQ(slotLabels(host, 1)[1], std::string(30, 'b') + "...");

    selectSlot(1);
    EXPECT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), thirtyOne);
    EXPECT_FALSE(selectInteractable());
    // Back on the list the slot is still chosen, but select waits for a new tap.
    host.click("SaveFileInfoBackButton");
    EXPECT_TRUE(shown(host, "SaveFileListPanel"));
    EXPECT_EQ(menu(host).focus, menu(host).saveFileButtonScriptArray[1]);
    EXPECT_FALSE(selectInteractable());
}

TEST_F(MenuFixture, ALevelWithoutANameIsListedByThePlaceholderInADimmerColour) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(0, "", "Sheep"));
    // The name is the text before the first separator, so a file that begins with "|" holds a
    // level without a name. That is not an empty slot, which has an empty file or none.
    host.writeFile("SaveFileSlot0_json.txt", "|Sheep|0Q0Q-10|15|11.0.0,");
    openMenu();
    game::MainMenuSaveFileManager& m = menu(host);
    // This pointer is read again after the deletion below, so the test also relies on the menu
    // changing the text and colour of the same label rather than building a new one.
    const engine::ui::Text* listed = m.saveFileButtonScriptArray[0]->label(1);
    EXPECT_EQ(listed->text, game::MainMenuSaveFileManager::namePlaceholder);
    EXPECT_EQ(listed->color, m.placeholderNameColor);
    EXPECT_EQ(m.saveFileButtonScriptArray[1]->label(1)->color, m.nameColor) << "\"Empty Slot\" is no placeholder";
    // Without this check the colour comparisons would pass even if both colours were the same and
    // the placeholder did not stand out.
    EXPECT_NE(m.placeholderNameColor, m.nameColor);
    selectSlot(0);
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), game::MainMenuSaveFileManager::namePlaceholder);
    EXPECT_EQ(m.lvlMoreInfoNameTextDisplay->color, m.placeholderNameColor);
    // Deleting the level shows "Empty Slot" in the name's own colour again.
    host.click("OpenDeleteLvlPanelButton");
    host.click("DeleteLvl");
    EXPECT_EQ(listed->text, "Empty Slot");
    EXPECT_EQ(listed->color, m.nameColor);
    EXPECT_EQ(m.lvlMoreInfoNameTextDisplay->color, m.nameColor);
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), "");
}

TEST(ShortenForDisplay, CountsUtf16UnitsAndNeverSplitsACharacter) {
    const std::string e = "\xC3\xA9";             // é: one unit, two bytes
    const std::string leaf = "\xF0\x9F\x8C\xBF";  // a herb emoji: two units, four bytes
    auto times = [](const std::string& s, int n) {
        // Whole characters are repeated, so n counts characters whatever their length in bytes: 30
        // of the accented letter make 60 bytes but 30 units.
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* what;
        std::string in, out;
    };
    // The limit is 30 units. Sixteen emoji are 32 units, and the cut after 15 of them lands
    // exactly on 30. In the last case 29 letters and an emoji make 31 units, and a cut at 30 would
    // fall between the emoji's two halves, so the whole emoji goes and 29 letters remain.
    const Case cases[] = {
        {"empty", "", ""},
        {"30 ASCII", std::string(30, 'x'), std::string(30, 'x')},
        {"31 ASCII", std::string(31, 'x'), std::string(30, 'x') + "..."},
        {"30 accented", times(e, 30), times(e, 30)},
        {"31 accented", times(e, 31), times(e, 30) + "..."},
        {"15 emoji are 30 units", times(leaf, 15), times(leaf, 15)},
        {"16 emoji", times(leaf, 16), times(leaf, 15) + "..."},
        {"an emoji across the cut", std::string(29, 'x') + leaf, std::string(29, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MainMenuSaveFileManager::ShortenForDisplay(c.in), c.out);
    }
}

TEST_F(MenuFixture, CreatingALevelInSlot2WritesItsFileAndCacheEntryAndOpensScene5) {
    openMenu();
    selectSlot(2);
    ASSERT_TRUE(shown(host, "SaveFileNewPanel"));
    typeInto(host, "newLvlInfoNameInputField", "Farm");
    typeInto(host, "newLvlInfoDescInputField", "Sheep");
    host.click("SaveFileNewStartButton");

    // For one player, slot s opens scene 2s + 1, so slot 2 opens scene 5.
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 5);
    // Read before the level scene's first frame lays its background and saves.
    EXPECT_EQ(host.readFile("SaveFileSlot2_json.txt"), "Farm|Sheep|0Q0Q-10|15|");
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), cacheWith(2, "Farm", "Sheep"));
    // indexOf gives a line's place in the log. Expecting the second line at fileLine + 1 checks
    // that the two follow each other directly; the check for 0 or more makes sure that the first
    // line was found at all.
    const int fileLine = host.log().indexOf("Main menu, fileString name: SaveFileSlot2_json.txt");
    EXPECT_GE(fileLine, 0);
    EXPECT_EQ(host.log().indexOf("Main menu, lvlStructString: Farm|Sheep|0Q0Q-10|15|"), fileLine + 1);
    EXPECT_TRUE(host.log().contains("Loading scene number: 5"));
}

TEST_F(MenuFixture, TwoPlayersOpenTheSharedScreenSceneWhenThereIsOne) {
    // A scene with one plain object is registered under this index, so the test is about the
    // number the menu picks and needs nothing from a real level scene.
    host.registerScene(6, [](engine::Scene& s) { s.createObject("SharedScreenStandIn"); });
    openMenu();
    selectSlot(2);
    choose(host, "newSavePanelOneVsTwoPlayerDropdown", 1);
    // The preference holds the number of players, one more than the option's index: option 0
    // stores 1 and option 1 stores 2.
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 2);
    host.click("SaveFileNewStartButton");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 6);
    EXPECT_TRUE(host.log().contains("Loading scene number: 6"));
}

// Two players, chosen on either panel, open the slot's shared-screen scene (2s + 2).
TEST_F(MenuFixture, TwoPlayersOpenTheSlotsSharedScreenScene) {
    openMenu();
    selectSlot(2);
    choose(host, "newSavePanelOneVsTwoPlayerDropdown", 1);
    host.click("SaveFileNewStartButton");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 6);
    EXPECT_EQ(host.readFile("SaveFileSlot2_json.txt"), "||0Q0Q-10|15|");
    EXPECT_GE(host.log().indexOf("Loading scene number: 6"), 0);
    EXPECT_TRUE(host.log().texts(engine::LogLevel::Error).empty());

    // The second half goes through the info panel, so slot 1 needs a level and a matching cache
    // entry before the menu is loaded again. That load also sets the mode back to one player, so
    // two players must be chosen anew; slot 1 then opens scene 2 * 1 + 2 = 4.
    host.writeFile("LvlNamesCache_json.txt", cacheWith(1, "Meadow", "Sheep"));
    host.writeFile("SaveFileSlot1_json.txt", "Meadow|Sheep|0Q0Q-10|15|");
    openMenu();
    selectSlot(1);
    choose(host, "oneVsTwoPlayerDropdown", 1);
    host.click("SaveFileInfoStartButton");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 4);
    // The info panel logs "Loading build scene number" where the new-level panel logs "Loading
    // scene number", so the wording tells which of the two opened the level.
    EXPECT_GE(host.log().indexOf("Loading build scene number: 4"), 0);
}

TEST_F(MenuFixture, EveryMenuVisitResetsThePlayerModeSoLevelsOpenForOnePlayer) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(0, "Meadow", ""));
    host.writeFile("SaveFileSlot0_json.txt", "Meadow||0Q0Q-10|15|");
    // Both preferences start with values other than those expected, so the 1s read below can only
    // have been written by this visit to the menu.
    host.rt().prefs.set("1v2PlayerMode", 2);  // chosen during an earlier visit
    host.rt().prefs.set("watchAdOrNot", 0);
    openMenu();
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 1);
    EXPECT_EQ(host.rt().prefs.get("watchAdOrNot"), 1);
    selectSlot(0);
    host.click("SaveFileInfoStartButton");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 1);
    const int first = host.log().indexOf("Chosen save file index: 0");
    ASSERT_GE(first, 0);
    // The three lines must stand next to each other in this order: the chosen slot, the stored
    // mode, then the scene worked out from both, 2 * 0 + 1 = 1.
    EXPECT_EQ(host.log().indexOf("playerPrefs number: 1"), first + 1);
    EXPECT_EQ(host.log().indexOf("Loading build scene number: 1"), first + 2);
}

TEST_F(MenuFixture, DeletingSlot4EmptiesItsFileClearsOnlyItsEntryAndLeadsToANewLevel) {
    game::ScriptableLvlStringsCache cache;
    // Slot 1's texts hold quotes, a backslash and a line break. Deleting slot 4 rewrites the whole
    // cache, so these have to survive being read, escaped and written again.
    game::setLvlStringsCacheEntry(cache, 1, "Keep \"me\"", "back\\slash\nand a line", true);
    game::setLvlStringsCacheEntry(cache, 4, "Doomed", "soon gone", true);
    host.writeFile("LvlNamesCache_json.txt", game::serializeLvlStringsCache(cache));
    host.writeFile("SaveFileSlot1_json.txt", "Keep \"me\"|back\\slash\nand a line|0Q0Q-10|15|");
    host.writeFile("SaveFileSlot4_json.txt", "Doomed|soon gone|0Q0Q-10|15|");
    openMenu();
    selectSlot(4);
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    host.click("OpenDeleteLvlPanelButton");
    EXPECT_TRUE(shown(host, "DeleteLvlPanel"));
    // Cancelling closes only the dialog. The info panel stays, which is why the dialog can be
    // opened again straight away.
    host.click("CancelDeleteLvlButton");
    EXPECT_FALSE(shown(host, "DeleteLvlPanel"));
    EXPECT_TRUE(shown(host, "SaveFileInfoPanel"));
    host.click("OpenDeleteLvlPanelButton");
    host.click("DeleteLvl");

    // Deleting empties the file and does not remove it. Both checks are needed to tell this apart
    // from a missing file; the menu takes an empty file for a slot without a level.
    EXPECT_TRUE(host.fileExists("SaveFileSlot4_json.txt"));
    EXPECT_EQ(host.readFile("SaveFileSlot4_json.txt"), "");
    // The expected cache is the starting one with entry 4 cleared, so comparing the whole text
    // also shows that slot 1's entry is unchanged.
    game::setLvlStringsCacheEntry(cache, 4, "", "", false);
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), game::serializeLvlStringsCache(cache));
    EXPECT_EQ(slotLabels(host, 4), (std::array<std::string, 3>{"Save File 5", "Empty Slot", "No level save here yet"}));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Empty Slot");
    EXPECT_EQ(text(host, "lvlMoreInfoDescTextDisplay"), "No level save here yet");
    EXPECT_TRUE(shown(host, "SaveFileListPanel"));
    EXPECT_FALSE(shown(host, "SaveFileInfoPanel"));
    EXPECT_TRUE(shown(host, "PopUpMessagePanel"));
    EXPECT_EQ(text(host, "PopUpMessageText"), "Level deleted.");
    // The deleted slot keeps the focus, but Select is off, so the slot must be tapped again before
    // a new level can be made in it.
    EXPECT_EQ(menu(host).focus, menu(host).saveFileButtonScriptArray[4]);
    EXPECT_FALSE(selectInteractable());

    host.click("ClosePopUpButton");
    host.click("SaveFileButton4");
    host.click("SaveFileListNextButton");
    EXPECT_TRUE(shown(host, "SaveFileNewPanel"));
}

TEST_F(MenuFixture, ASlotWhoseFileCannotBeReadIsShownSoAndNeverWrittenOver) {
    ::alarm(20);  // a pipe must not make the menu wait
    // Only slot 4 has a cache entry. That is why it is listed below by its name "Kept", while slot
    // 2, with no name to fall back on, is listed as "Slot cannot be read".
    const std::string cache = cacheWith(4, "Kept", "its description");
    host.writeFile("LvlNamesCache_json.txt", cache);
    std::filesystem::create_directory(host.path("SaveFileSlot4_json.txt"));
    // Opening a pipe for reading waits until something opens it for writing, and nothing does
    // here. If the menu waited on it, the alarm's signal would end the test program after 20
    // seconds instead of letting it hang.
    ASSERT_EQ(::mkfifo(host.path("SaveFileSlot2_json.txt").c_str(), 0644), 0);
    openMenu();
    EXPECT_EQ(slotLabels(host, 4), (std::array<std::string, 3>{"Save File 5", "Kept", "Its file cannot be read"}));
    EXPECT_EQ(slotLabels(host, 2),
              (std::array<std::string, 3>{"Save File 3", "Slot cannot be read", "Its file cannot be read"}));
    EXPECT_EQ(menu(host).slotUnreadableReason(4), "a directory, not a file");

    // Not offered as an empty slot, and not deleted.
    selectSlot(2);
    EXPECT_FALSE(shown(host, "SaveFileNewPanel"));
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Slot cannot be read");
    EXPECT_EQ(text(host, "lvlMoreInfoDescTextDisplay"),
              "This slot's file cannot be read (a named pipe, not a file). Nothing is written over it until it can be "
              "read again.");
    host.click("SaveFileInfoBackButton");
    host.click("SaveFileButton4");
    host.click("SaveFileListNextButton");
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Kept");
    host.click("OpenDeleteLvlPanelButton");
    // The deletion is refused with a message that gives the reason. The directory, the pipe and
    // the cache entry are all checked afterwards, since emptying the slot or clearing its name
    // would lose what the player might still recover.
    host.click("DeleteLvl");
    EXPECT_TRUE(shown(host, "PopUpMessagePanel"));
    EXPECT_EQ(text(host, "PopUpMessageText"),
              "This slot's file cannot be read (a directory, not a file). Nothing is written over it.");
    EXPECT_TRUE(std::filesystem::is_directory(host.path("SaveFileSlot4_json.txt")));
    EXPECT_TRUE(std::filesystem::is_fifo(host.path("SaveFileSlot2_json.txt")));
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), cache) << "the cache keeps the name";

    // Opened, the level says why instead of showing an empty world.
    host.click("ClosePopUpButton");
    // After a refused deletion the menu does not return to the list as it does after a successful
    // one, so the dialog is cancelled here to reach the info panel's Start button.
    host.click("CancelDeleteLvlButton");
    host.click("SaveFileInfoStartButton");
    host.frame();
    // Start still opens an unreadable slot's scene, 2 * 4 + 1 = 9, and the level scene shows the
    // panel that explains it.
    EXPECT_EQ(host.scene().buildIndex(), 9);
    EXPECT_TRUE(shown(host, "UnreadableSlotPanel"));
    ::alarm(0);
}

TEST_F(MenuFixture, EntriesBeyondTheSeventhSurviveTheMenusUpdates) {
    game::ScriptableLvlStringsCache cache;
    // Index 7 lies past the seven entries a new cache has, so setting it makes the arrays grow to
    // eight; the assertion below confirms this before the test relies on it.
    game::setLvlStringsCacheEntry(cache, 0, "First", "", true);
    game::setLvlStringsCacheEntry(cache, 7, "From a newer game", "eighth", true);
    ASSERT_EQ(cache.saveFileLvlNames.size(), 8u);
    host.writeFile("LvlNamesCache_json.txt", game::serializeLvlStringsCache(cache));
    host.writeFile("SaveFileSlot0_json.txt", "First||0Q0Q-10|15|");
    openMenu();
    // Nothing lists an eighth slot: its entry is ignored, and kept for whoever wrote it.
    EXPECT_TRUE(host.log().contains("LvlNamesCache_json.txt holds 8 entries; those past the seventh slot are ignored"));
    selectSlot(0);
    host.click("OpenDeleteLvlPanelButton");
    host.click("DeleteLvl");
    // Only entry 0 is cleared in the expected text. A menu that wrote back just the seven slots it
    // lists would drop the eighth entry and fail the comparison.
    game::setLvlStringsCacheEntry(cache, 0, "", "", false);
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), game::serializeLvlStringsCache(cache));
}

TEST_F(MenuFixture, TheNewLevelPanelShowsTheBackgroundCreateWillUse) {
    openMenu();
    selectSlot(3);
    choose(host, "backgroundDropdown", 1);
    // For the background the option's index is stored unchanged, unlike the player mode, which is
    // stored as the index plus one.
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 1);
    host.click("SaveFileNewBackButton");
    // Another empty slot: the choice is back to grass, on the panel as in the preferences.
    host.click("SaveFileButton5");
    host.click("SaveFileListNextButton");
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 0);
    EXPECT_EQ(menu(host).backgroundDropdown->value(), 0);
    EXPECT_EQ(menu(host).backgroundDropdown->captionText->text, "Grass");
    choose(host, "backgroundDropdown", 1);
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 1);
    // The option already shown, picked again, is stored again.
    host.rt().prefs.set("backgroundDefaultTile", 3);
    choose(host, "backgroundDropdown", 1);
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 1);
    host.click("SaveFileNewStartButton");
    // The level scene lays its background after it has loaded, so some time has to pass before the
    // log can name the tiles.
    host.wait(1.2);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 11);
    EXPECT_TRUE(host.log().contains("set lava tiles"));
}

TEST_F(MenuFixture, AStoredTwoPlayerChoiceShowsOnTheNextPanelAndOnePlayerCanBeChosenBack) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(0, "Meadow", ""));
    host.writeFile("SaveFileSlot0_json.txt", "Meadow||0Q0Q-10|15|");
    openMenu();
    selectSlot(0);
    EXPECT_EQ(menu(host).oneVsTwoPlayerDropdown->value(), 0);
    choose(host, "oneVsTwoPlayerDropdown", 1);
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 2);
    host.click("SaveFileInfoBackButton");

    selectSlot(1);
    ASSERT_TRUE(shown(host, "SaveFileNewPanel"));
    // The two panels have separate dropdowns but share one preference. The choice made on slot 0's
    // info panel must show here, as stored mode 2 is option 1; otherwise the panel would show one
    // player and open the scene for two.
    EXPECT_EQ(menu(host).newSavePanelOneVsTwoPlayerDropdown->value(), 1) << "two players are stored";
    choose(host, "newSavePanelOneVsTwoPlayerDropdown", 0);
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 1);
    host.click("SaveFileNewBackButton");
    selectSlot(0);
    EXPECT_EQ(menu(host).oneVsTwoPlayerDropdown->value(), 0);
    host.click("SaveFileInfoStartButton");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 1);
}

TEST_F(MenuFixture, DropdownValuesOutsideTheirOptionsStoreNothing) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(0, "Meadow", ""));
    host.writeFile("SaveFileSlot0_json.txt", "Meadow||0Q0Q-10|15|");
    openMenu();
    auto& m = menu(host);
    // A scene may carry more options than the game knows.
    m.backgroundDropdown->options.push_back("Snow");
    m.newSavePanelOneVsTwoPlayerDropdown->options.push_back("Three players");
    m.oneVsTwoPlayerDropdown->options.push_back("Spectator");
    selectSlot(1);
    // The added option has index 4, after the four backgrounds at 0 to 3. Choosing it leaves the 0
    // that was stored when the empty slot's panel opened.
    choose(host, "backgroundDropdown", 4);
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 0);
    // Index 2 would be stored as 3 players by the index-plus-one rule, so it has to be refused and
    // the stored 1 kept.
    choose(host, "newSavePanelOneVsTwoPlayerDropdown", 2);
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 1);
    host.click("SaveFileNewBackButton");
    selectSlot(0);
    choose(host, "oneVsTwoPlayerDropdown", 2);
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 1);
    // A known option chosen after a refused one is still stored, so the refusal does not leave the
    // dropdown without effect.
    choose(host, "oneVsTwoPlayerDropdown", 1);
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 2);
}

TEST_F(MenuFixture, NewLevelTextsAreStoredWholeExceptTheFieldSeparator) {
    struct Case {
        const char* what;
        int slot;
        std::string typed, stored;
    };
    // 25 + 2 + 23 makes 50 characters, but the two in the middle take three bytes each, so the
    // text is 54 bytes long. A limit of 50 counted in bytes would cut it short.
    const std::string fifty = std::string(25, 'n') + "\xE6\x9C\xA8\xE6\x9D\xB1" + std::string(23, 'm');
    // Each case has its own slot, because the level made by an earlier case stays in its file and
    // that slot would lead to the info panel instead. The separator must not get into a name: it
    // would end the name early and shift the fields after it, so "a|b|c" is stored as "abc".
    const Case cases[] = {
        {"empty", 3, "", ""},
        {"quotes and reverse solidus", 4, "say \"hi\" \\o/", "say \"hi\" \\o/"},
        {"the separator is refused", 5, "a|b|c", "abc"},
        {"fifty characters of two scripts", 6, fifty, fifty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openMenu();
        selectSlot(c.slot);
        ASSERT_TRUE(shown(host, "SaveFileNewPanel"));
        if (!c.typed.empty()) typeInto(host, "newLvlInfoNameInputField", c.typed);
        host.click("SaveFileNewStartButton");
        ASSERT_EQ(host.rt().scenes.activeBuildIndex(), 2 * c.slot + 1);
        // The description is left empty, so two separators follow the name: "abc" gives
        // "abc||0Q0Q-10|15|".
        EXPECT_EQ(host.readFile(MainMenuSaveFileManager::SlotFileName(c.slot)), c.stored + "||0Q0Q-10|15|");
        game::ScriptableLvlStringsCache read;
        game::readLvlStringsCache(read, host.readFile("LvlNamesCache_json.txt"));
        EXPECT_EQ(read.saveFileLvlNames[c.slot], c.stored);
        EXPECT_TRUE(read.saveFileExistenceCheck[c.slot]);
        // Back in the menu the name is found again under its slot (no name: the placeholder).
        host.rt().scenes.load(0);
        host.frame();
        host.wait(0.2);
        EXPECT_EQ(slotLabels(host, c.slot)[1], c.stored.empty() ? MainMenuSaveFileManager::namePlaceholder
                                                                : MainMenuSaveFileManager::ShortenForDisplay(c.stored));
    }
}

TEST_F(MenuFixture, AMissingOrDamagedCacheIsRebuiltFromTheSlotFiles) {
    struct Case {
        const char* what;
        std::optional<std::string> cache;  // none: no cache file
        const char* warning;
    };
    // An empty cache file counts as missing, not damaged. The last case is valid JSON, but it has
    // two entries instead of seven and no descriptions, and that counts as damaged.
    const Case cases[] = {
        {"no cache file", std::nullopt,
         "LvlNamesCache_json.txt is missing; rebuilt from the slot files: slots 1, 4 hold levels"},
        {"an empty cache file", "",
         "LvlNamesCache_json.txt is missing; rebuilt from the slot files: slots 1, 4 hold levels"},
        {"not JSON", "{this is not json",
         "LvlNamesCache_json.txt is damaged; rebuilt from the slot files: slots 1, 4 hold levels"},
        {"short arrays", "{\"saveFileLvlNames\":[\"A\",\"B\"],\"saveFileExistenceCheck\":[false,true]}",
         "LvlNamesCache_json.txt is damaged; rebuilt from the slot files: slots 1, 4 hold levels"},
    };
    ScriptableLvlStringsCache expected;
    game::setLvlStringsCacheEntry(expected, 1, "Orchard", "apples", true);
    game::setLvlStringsCacheEntry(expected, 4, "Cove", "", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.writeFile("SaveFileSlot1_json.txt", "Orchard|apples|0Q0Q-10|15|11.0.0,");
        host.writeFile("SaveFileSlot4_json.txt", "Cove||2Q1Q-10|15|");
        host.writeFile("SaveFileSlot5_json.txt", "");  // a deleted level
        // The cache rebuilt in the previous pass is removed, so a case without cache text really
        // starts with no file. remove does not fail when there is nothing to remove.
        std::filesystem::remove(host.path("LvlNamesCache_json.txt"));
        if (c.cache) host.writeFile("LvlNamesCache_json.txt", *c.cache);
        // Several cases expect the same warning. Without clearing the log, one left by an earlier
        // pass would satisfy the check for this one.
        host.log().clear();
        openMenu();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(slotLabels(host, i)[0], "Save File " + std::to_string(i + 1));
            EXPECT_EQ(menu(host).slotHoldsLevel(i), i == 1 || i == 4) << i;
        }
        EXPECT_EQ(slotLabels(host, 1)[1], "Orchard");
        EXPECT_EQ(slotLabels(host, 1)[2], "apples");
        EXPECT_EQ(slotLabels(host, 4)[1], "Cove");
        EXPECT_TRUE(host.log().contains(c.warning));
        // The rebuilt cache is written to disk as well as shown. Slot 5's empty file adds no entry
        // to it.
        EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), game::serializeLvlStringsCache(expected));
        // The saved level opens; Create is not offered over it.
        selectSlot(4);
        EXPECT_TRUE(shown(host, "SaveFileInfoPanel"));
        EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Cove");
    }
}

// A names cache or a slot file far larger than any the game writes costs no more than the
// game's own: the cache reads as one that cannot be read (and is left as it is), a slot file
// past the largest level is not read for its name, and a name is kept to the thousand
// characters a level's load keeps.
TEST_F(MenuFixture, AHugeCacheOrSlotFileIsReadNoFurtherThanTheGameWrites) {
    const std::string hugeCache = R"({"saveFileLvlNames":[")" + std::string(2'000'000, 'x') + R"("]})";
    host.writeFile("LvlNamesCache_json.txt", hugeCache);
    // The name is three times the length that is kept, so the info panel must show exactly its
    // first 1000 characters.
    host.writeFile("SaveFileSlot1_json.txt", std::string(3000, 'n') + "|long|0Q0Q-10|15|11.0.0,");
    host.writeFile("SaveFileSlot2_json.txt", "Big|file|0Q0Q-10|15|");
    // resize_file fills the added part with zero bytes. The file still begins like a proper level,
    // so its size, one byte over the limit, is the only thing that makes it unreadable.
    std::filesystem::resize_file(host.path("SaveFileSlot2_json.txt"), game::maxLevelFileBytes + 1);
    openMenu();
    EXPECT_TRUE(host.log().contains(
        "LvlNamesCache_json.txt cannot be read; rebuilt from the slot files: slot 1 holds a level"));
    // A damaged cache is replaced by the rebuilt one, but one that cannot be read stays on disk
    // untouched, and the rebuilt list is used only for showing the slots.
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), hugeCache) << "left as it was";
    selectSlot(1);
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), std::string(1000, 'n'));
    EXPECT_FALSE(menu(host).slotUnreadableReason(2).empty()) << "the big slot is one that cannot be read";
}

TEST_F(MenuFixture, ASoundCacheIsTakenAsItIsWhateverItsKeyOrder) {
    host.writeFile("LvlNamesCache_json.txt",
                   "{\"extra\":1,\"saveFileExistenceCheck\":[false,false,false,true,false,false,false],"
                   "\"saveFileLvlDescriptions\":[\"\",\"\",\"\",\"d\",\"\",\"\",\"\"],"
                   "\"saveFileLvlNames\":[\"\",\"\",\"\",\"Cove\",\"\",\"\",\"\"]}");
    // The slot file has to agree with the cache. Without it the menu would find slot 3 empty, mend
    // the cache and log a warning, and the check for no warnings would fail.
    host.writeFile("SaveFileSlot3_json.txt", "Cove|d|0Q0Q-10|15|");
    openMenu();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(menu(host).slotHoldsLevel(i), i == 3) << i;
        EXPECT_EQ(slotLabels(host, i)[1], i == 3 ? "Cove" : "Empty Slot") << i;
    }
    EXPECT_TRUE(host.log().texts(engine::LogLevel::Warning).empty());
}

TEST_F(MenuFixture, EscapeStepsBackOnePanelAtATime) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(0, "Meadow", ""));
    host.writeFile("SaveFileSlot0_json.txt", "Meadow||0Q0Q-10|15|");
    openMenu();
    // Two frames run after the key press so that the menu has taken the step before the panels are
    // checked.
    auto escape = [&] {
        host.key(engine::Key::Escape);
        host.frame(2);
    };
    escape();
    EXPECT_TRUE(shown(host, "MainMenuPanel")) << "the first page stays";
    EXPECT_FALSE(host.rt().quitRequested());
    selectSlot(1);
    ASSERT_TRUE(shown(host, "SaveFileNewPanel"));
    host.click("backgroundDropdown");
    ASSERT_TRUE(menu(host).backgroundDropdown->isExpanded());
    // An open dropdown list takes the first Escape and the panel under it takes the next, so one
    // press never closes both.
    escape();
    EXPECT_FALSE(menu(host).backgroundDropdown->isExpanded());
    EXPECT_TRUE(shown(host, "SaveFileNewPanel"));
    escape();
    EXPECT_TRUE(shown(host, "SaveFileListPanel"));
    host.click("SaveFileButton0");
    host.click("SaveFileListNextButton");
    host.click("OpenDeleteLvlPanelButton");
    // Escape in the delete dialog acts as Cancel: it returns to the info panel and the level
    // stays.
    escape();
    EXPECT_FALSE(shown(host, "DeleteLvlPanel"));
    EXPECT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_TRUE(menu(host).slotHoldsLevel(0)) << "nothing deleted";
    // The first press goes from the info panel to the list, the second from the list to the first
    // page. That last step drops the chosen slot, as the list's Back button does.
    escape();
    escape();
    EXPECT_TRUE(shown(host, "MainMenuPanel"));
    EXPECT_EQ(menu(host).focus, nullptr);
}

TEST_F(MenuFixture, SelectingANameFieldOpensTheKeyboardWithItsText) {
    openMenu();
    selectSlot(0);
    typeInto(host, "newLvlInfoNameInputField", "Pond");
    // Moving to the other field and back makes the last keyboard request come from selecting a
    // field that already holds text, which is what has to be passed on.
    host.click("newLvlInfoDescInputField");
    host.click("newLvlInfoNameInputField");
    const engine::KeyboardRequest& r = host.rt().keyboard.request();
    EXPECT_TRUE(host.rt().keyboard.isOpen());
    EXPECT_EQ(r.text, "Pond");
    EXPECT_FALSE(r.autocorrection);
    EXPECT_FALSE(r.multiline);
    EXPECT_FALSE(r.secure);
    EXPECT_EQ(r.placeholder, "");
}

TEST(ChooseWhichSave, KeepsOneChosenSlotAndLetsTheOldOneGo) {
    // The game's own scenes are not registered, so index 3 is free for a small scene with nothing
    // but a chooser and two buttons.
    TestHost host{{.registerGame = false}};
    // These pointers are filled in by the scene's builder, so they are null until load(3) has run.
    // The components belong to the scene and may be used only while it is loaded.
    game::ChooseWhichSave* chooser = nullptr;
    game::SaveFileButton *a = nullptr, *b = nullptr;
    host.registerScene(3, [&](engine::Scene& s) {
        chooser = &s.createObject("Chooser").addComponent<game::ChooseWhichSave>();
        a = &s.createObject("A").addComponent<game::SaveFileButton>();
        b = &s.createObject("B").addComponent<game::SaveFileButton>();
    });
    host.load(3);
    chooser->SetSaveFileFocus(a);
    EXPECT_TRUE(a->isFocus);
    // Choosing b must first clear the flag on a, which is reached through the old focus; if the
    // pointer were replaced before that, a would stay marked.
    chooser->SetSaveFileFocus(b);
    EXPECT_FALSE(a->isFocus);
    EXPECT_TRUE(b->isFocus);
    EXPECT_EQ(chooser->focus, b);
    chooser->Defocus();
    EXPECT_FALSE(b->isFocus);
    EXPECT_EQ(chooser->focus, nullptr);
}

TEST_F(MenuFixture, QuitButtonLogsAndEndsTheGame) {
    openMenu();
    host.click("QuitGame");
    EXPECT_TRUE(host.log().contains("QUIT!"));
    // Quitting is a request that the host records, so the test program keeps running and can check
    // it.
    EXPECT_TRUE(host.rt().quitRequested());
}

}  // namespace

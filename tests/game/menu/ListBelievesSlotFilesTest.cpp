// The menu lists what the slot files hold, whatever the names cache says: a level the cache
// forgot (copied in by hand, imported while the menu was open) is offered as that level, never
// as an empty slot to create over, and an entry for a file that is gone is not offered as a
// level. The cache is mended with one warning. Should a level still arrive under an open
// new-level panel, Create keeps it with the slot's backups before writing.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "game/world/ScriptableLvlStringsCache.h"

using namespace menu_tests;
using game::ScriptableLvlStringsCache;
using testing_support::TestHost;

namespace {

struct ListFixture : ::testing::Test {
    TestHost host;
    void openMenu() {
        host.load(0);
        host.frame();
        host.click("OpenSaveFileListButton");
    }
    void select(int slot) {
        host.click("SaveFileButton" + std::to_string(slot));
        host.click("SaveFileListNextButton");
    }
    ScriptableLvlStringsCache cache() {
        ScriptableLvlStringsCache c;
        game::readLvlStringsCache(c, host.readFile("LvlNamesCache_json.txt"));
        return c;
    }
    std::vector<std::string> warnings() { return host.log().texts(engine::LogLevel::Warning); }
};

TEST_F(ListFixture, WhereTheCacheIsWrongTheSlotFilesAreListedAndTheCacheMended) {
    ScriptableLvlStringsCache wrong;
    game::setLvlStringsCacheEntry(wrong, 1, "Gone", "its file was removed", true);
    game::setLvlStringsCacheEntry(wrong, 3, "Old name", "old", true);
    host.writeFile("LvlNamesCache_json.txt", game::serializeLvlStringsCache(wrong));
    host.writeFile("SaveFileSlot2_json.txt", "Copied in|by hand|0Q0Q-10|15|11.0.0,");
    host.writeFile("SaveFileSlot3_json.txt", "New name|new|0Q0Q-10|15|");
    openMenu();
    EXPECT_EQ(slotLabels(host, 1), (std::array<std::string, 3>{"Save File 2", "Empty Slot", "No level save here yet"}));
    EXPECT_EQ(slotLabels(host, 2), (std::array<std::string, 3>{"Save File 3", "Copied in", "by hand"}));
    EXPECT_EQ(slotLabels(host, 3), (std::array<std::string, 3>{"Save File 4", "New name", "new"}));
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "LvlNamesCache_json.txt does not agree with the slot files (slot 1 holds no level, "
                              "listed as \"Gone\"; slot 2 holds \"Copied in\", listed as empty; slot 3 holds \"New "
                              "name\", listed as \"Old name\"); the slots are listed as their files say, and the cache "
                              "is mended"}));
    ScriptableLvlStringsCache mended;
    game::setLvlStringsCacheEntry(mended, 2, "Copied in", "by hand", true);
    game::setLvlStringsCacheEntry(mended, 3, "New name", "new", true);
    EXPECT_EQ(cache(), mended);

    // The next visit finds nothing to mend.
    host.log().clear();
    host.load(0);
    host.frame();
    EXPECT_TRUE(warnings().empty()) << warnings().front();

    // The player chooses the level: it is offered to open, not to be created over.
    host.click("OpenSaveFileListButton");
    select(2);
    EXPECT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_FALSE(shown(host, "SaveFileNewPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Copied in");
}

TEST_F(ListFixture, ALevelImportedWhileTheMenuIsOpenIsFoundWhenItsSlotIsChosen) {
    openMenu();
    EXPECT_EQ(slotLabels(host, 5)[1], "Empty Slot");
    // Another process puts a level into the slot (an import, a .bak restored with mv).
    host.writeFile("SaveFileSlot5_json.txt", "Imported|while you looked|0Q0Q-10|15|11.0.0,");
    host.log().clear();
    select(5);
    EXPECT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Imported");
    EXPECT_EQ(slotLabels(host, 5)[1], "Imported");
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(cache().saveFileLvlNames[5], "Imported");
    EXPECT_TRUE(cache().saveFileExistenceCheck[5]);
}

TEST_F(ListFixture, CreateOverALevelTheListDidNotShowKeepsItAsABackupFirst) {
    const std::string arrived = "Arrived late|under the open panel|0Q0Q-10|15|11.0.0,12.1.0,";
    openMenu();
    select(6);
    ASSERT_TRUE(shown(host, "SaveFileNewPanel"));
    host.writeFile("SaveFileSlot6_json.txt", arrived);
    typeInto(host, "newLvlInfoNameInputField", "Fresh");
    host.click("SaveFileNewStartButton");
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 13);
    EXPECT_EQ(host.readFile("SaveFileSlot6_json.txt.bak"), arrived);
    EXPECT_EQ(host.readFile("SaveFileSlot6_json.txt").rfind("Fresh|", 0), 0u);
    EXPECT_TRUE(host.log().contains(
        "Save File 7 held a level; it is kept as SaveFileSlot6_json.txt.bak before the new level replaces it"));
}

}  // namespace

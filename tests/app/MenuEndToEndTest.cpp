// The real game binary, headless, played by replays the way a player would: levels are
// created from the menu with each background, played, saved and left; after a restart they
// are found again under their slots, opened, and deleted. The files left behind are checked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Files.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// Builds a replay a step at a time, keeping the frame count.
class Script {
public:
    Script& click(const std::string& name, int after = 6) { return line("click " + name, after); }
    Script& type(const std::string& text, int after = 3) { return line("type " + text, after); }
    Script& choose(const std::string& name, int option, int after = 8) {
        return line("choose " + name + " " + std::to_string(option), after);
    }
    Script& mouse(const char* what, int x, int y, int after = 1) {
        return line(std::string("mouse ") + what + " " + std::to_string(x) + " " + std::to_string(y), after);
    }
    Script& wait(int frames) {
        frame_ += frames;
        return *this;
    }
    Script& quit() { return line("quit", 1); }
    Script& line(const std::string& l, int after) {
        out_ << frame_ << " " << l << "\n";
        frame_ += after;
        return *this;
    }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
    int frame_ = 2;
};

struct Session {
    int status = -1;
    std::string log;
};

struct EndToEnd : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    std::string data = dir + "/data";
    int runs = 0;

    void TearDown() override { fs::remove_all(dir); }

    Session play(const Script& script, const std::string& extra = "") {
        const std::string n = std::to_string(++runs);
        const std::string replay = dir + "/session" + n + ".txt";
        const std::string log = dir + "/session" + n + ".log";
        std::ofstream(replay) << script.text();
        const std::string cmd = std::string(TG_BINARY) + " --headless --data-dir " + data + " --replay " + replay +
                                " --log " + log + " " + extra + " > /dev/null 2>&1";
        Session r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = engine::Files::readWhole(log).text;
        return r;
    }
    std::string file(const std::string& name) { return engine::Files::readWhole(data + "/" + name).text; }
    game::ScriptableLvlStringsCache cache() {
        game::ScriptableLvlStringsCache c;
        game::readLvlStringsCache(c, file("LvlNamesCache_json.txt"));
        return c;
    }
};

// The tile entries of a level text (after the fourth "|").
std::string tilesOf(const std::string& level) {
    std::size_t p = std::string::npos;
    for (int i = 0; i < 4; ++i) {
        p = level.find('|', p + 1);
        if (p == std::string::npos) return "";
    }
    return level.substr(p + 1);
}

TEST_F(EndToEnd, LevelsAreCreatedPlayedSavedFoundAgainOpenedAndDeleted) {
    const char* names[] = {"Grass Garden", "Lava Land", "Cliff Side", "Water World"};

    // First run: a level in each of slots 0 to 3, one per background.
    Script create;
    create.click("OpenSaveFileListButton");
    for (int slot = 0; slot < 4; ++slot) {
        create.click("SaveFileButton" + std::to_string(slot))
            .click("SaveFileListNextButton")
            .click("newLvlInfoNameInputField")
            .type(names[slot])
            .click("newLvlInfoDescInputField")
            .type("Background " + std::to_string(slot))
            .choose("backgroundDropdown", slot)
            .click("SaveFileNewStartButton")
            .wait(100)  // the level lays its background behind the black panel
            .mouse("down", 270, 480)
            .mouse("move", 300, 520)
            .mouse("move", 330, 560)
            .mouse("up", 330, 560, 10)
            .click("PauseMenuToggle")
            .click("SaveButton")
            .wait(110)                    // the saving panel's 1.6 s
            .click("MainMenuScene", 120)  // saved behind the saving panel first
            .click("OpenSaveFileListButton");
    }
    create.quit();
    Session first = play(create);
    ASSERT_EQ(first.status, 0) << first.log;

    std::string tiles[4];
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(names[slot]);
        const std::string level = file("SaveFileSlot" + std::to_string(slot) + "_json.txt");
        EXPECT_EQ(level.rfind(std::string(names[slot]) + "|Background " + std::to_string(slot) + "|", 0), 0u)
            << level.substr(0, 80);
        tiles[slot] = tilesOf(level);
        EXPECT_FALSE(tiles[slot].empty()) << "the background was laid and saved";
        EXPECT_NE(first.log.find("Loading scene number: " + std::to_string(2 * slot + 1)), std::string::npos);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(tiles[a], tiles[b]) << "backgrounds " << a << " and " << b;
    game::ScriptableLvlStringsCache afterCreate = cache();
    for (int slot = 0; slot < 7; ++slot) {
        EXPECT_EQ(afterCreate.saveFileExistenceCheck[slot], slot < 4) << slot;
        EXPECT_EQ(afterCreate.saveFileLvlNames[slot], slot < 4 ? names[slot] : "") << slot;
    }

    // Second run: the lava level is found under slot 1, opened, and saved again on quitting.
    const std::string lavaBefore = file("SaveFileSlot1_json.txt");
    Script reopen;
    reopen.click("OpenSaveFileListButton")
        .click("SaveFileButton1")
        .click("SaveFileListNextButton")
        .click("SaveFileInfoStartButton")
        .wait(100)
        .quit();
    Session second = play(reopen);
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_NE(second.log.find("Chosen save file index: 1"), std::string::npos);
    EXPECT_NE(second.log.find("Loading build scene number: 3"), std::string::npos);
    EXPECT_NE(second.log.find("fileString is:" + lavaBefore), std::string::npos) << "the level opened as saved";
    EXPECT_EQ(file("SaveFileSlot1_json.txt"), lavaBefore) << "saving on quit writes the same level back";

    // Third run: slot 1 is deleted; its file stays, empty, and only its cache entry is cleared.
    Script remove;
    remove.click("OpenSaveFileListButton")
        .click("SaveFileButton1")
        .click("SaveFileListNextButton")
        .click("OpenDeleteLvlPanelButton")
        .click("DeleteLvl")
        .click("ClosePopUpButton")
        .click("SaveFileButton1")
        .click("SaveFileListNextButton")
        .click("SaveFileNewBackButton")
        .quit();
    Session third = play(remove);
    ASSERT_EQ(third.status, 0) << third.log;
    EXPECT_TRUE(fs::exists(data + "/SaveFileSlot1_json.txt"));
    EXPECT_EQ(file("SaveFileSlot1_json.txt"), "");
    game::ScriptableLvlStringsCache afterDelete = afterCreate;
    game::setLvlStringsCacheEntry(afterDelete, 1, "", "", false);
    EXPECT_EQ(cache(), afterDelete);
    EXPECT_FALSE(file("SaveFileSlot0_json.txt").empty());
}

// Two players on the default 540 x 960 screen: each half is a 540 x 480 view, 32 pixels a cell,
// centred on its player's avatar (player 1's at (0, 0), player 2's at (2, 0)).
std::string p1Cell(int x, int y) { return std::to_string(270 + x * 32 + 16) + " " + std::to_string(240 + y * 32 + 16); }
std::string p2Cell(int x, int y) {
    return std::to_string(270 + (x - 2) * 32 + 16) + " " + std::to_string(720 + y * 32 + 16);
}

TEST_F(EndToEnd, TwoPlayersPaintInBothHalvesSaveAndGoBackToOnePlayerWithItAll) {
    Script s;
    s.click("OpenSaveFileListButton")
        .click("SaveFileButton0")
        .click("SaveFileListNextButton")
        .click("newLvlInfoNameInputField")
        .type("Shared Farm")
        .choose("newSavePanelOneVsTwoPlayerDropdown", 1)
        .click("SaveFileNewStartButton")
        .wait(100)
        // Player 1 paints water, player 2 a door, each in their own half, one after the other
        // and then both at once.
        .click("P1DrawModeToggle")
        .click("P1PaletteSlot2")
        .click("P2DrawModeToggle")
        .click("P2PaletteSlot7")
        .line("touch 1 began " + p1Cell(0, 3), 1)
        .line("touch 1 moved " + p1Cell(1, 3), 1)
        .line("touch 1 ended " + p1Cell(1, 3), 1)
        .line("touch 2 began " + p2Cell(2, 5), 1)
        .line("touch 2 ended " + p2Cell(2, 5), 1)
        .line("touch 3 began " + p1Cell(-2, 2), 0)
        .line("touch 4 began " + p2Cell(4, 5), 1)
        .line("touch 3 ended " + p1Cell(-2, 2), 0)
        .line("touch 4 ended " + p2Cell(4, 5), 2)
        .click("PauseMenuToggle")
        .click("SaveButton")
        .wait(110)  // the saving panel
        .click("ReturnToSingleMode")
        .wait(90)
        .quit();
    Session r = play(s);
    ASSERT_EQ(r.status, 0) << r.log.substr(r.log.size() > 2000 ? r.log.size() - 2000 : 0);
    EXPECT_NE(r.log.find("Loading scene number: 2"), std::string::npos);
    const std::string level = file("SaveFileSlot0_json.txt");
    EXPECT_EQ(level.rfind("Shared Farm||", 0), 0u) << level.substr(0, 60);
    for (const char* entry : {",13.0.3,", ",13.1.3,", ",13.-2.2,", ",130.2.5,", ",130.4.5,"})
        EXPECT_NE(level.find(entry), std::string::npos) << entry;
    EXPECT_EQ(cache().saveFileLvlNames[0], "Shared Farm");
    // The slot's level was loaded twice: by the shared-screen scene, then by the single-player
    // scene the game went back to (which saved it once more on quit).
    int loads = 0;
    for (std::size_t at = r.log.find("default mode, save file slot name: SaveFileSlot0_json.txt");
         at != std::string::npos; at = r.log.find("default mode, save file slot name: SaveFileSlot0_json.txt", at + 1))
        ++loads;
    EXPECT_EQ(loads, 2);
}

TEST_F(EndToEnd, WithAGameIdTheFirstLevelAfterTheMenuShowsAnAdvertisementUntilItIsClosed) {
    auto session = [](int slot) {
        Script s;
        s.click("OpenSaveFileListButton")
            .click("SaveFileButton" + std::to_string(slot))
            .click("SaveFileListNextButton")
            .click("SaveFileNewStartButton")
            .click("AdCloseButton", 300)  // too early: the countdown still runs
            .click("AdCloseButton")       // a replay stops at a click on something not on screen
            .click("PauseMenuToggle")
            .click("SaveButton")
            .wait(110)
            .quit();
        return s;
    };
    Session r = play(session(5), "--ads-game-id 1234567");
    ASSERT_EQ(r.status, 0) << r.log.substr(r.log.size() > 2000 ? r.log.size() - 2000 : 0);
    EXPECT_NE(r.log.find("Zephra Ads initialization complete."), std::string::npos);
    EXPECT_EQ(r.log.find("Error showing Ad Unit"), std::string::npos);

    // Without an identifier the same session has no advertisement to close.
    Session without = play(session(6));
    EXPECT_EQ(without.status, 1);
    EXPECT_NE(without.log.find("Zephra Ads Initialization Failed: BAD_GAME_ID"), std::string::npos);
    EXPECT_NE(without.log.find("no UI object named AdCloseButton"), std::string::npos)
        << without.log.substr(without.log.size() > 600 ? without.log.size() - 600 : 0);
}

}  // namespace

// Sharing levels through the real binary: a level exported from one slot and imported into
// another arrives byte for byte with its name in the menu's list and the replaced level kept;
// what an import refuses, with one line and its exit status; a level drawn as a PNG.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "engine/render/PngFile.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "support/RunGame.h"
#include "support/TestHost.h"

namespace {

using testing_support::runGame;

// A level text is five pieces split by "|", counted from 0: name, description, two settings
// pieces, then the tile entries as kind.x.y, each closed by a comma. The render test relies on
// these cells: 11 is grass at (0, 0) and (1, 0), 13 is water in the corner (-100, -100), and 0 is
// a wall on the grass at (1, 0).
constexpr const char* kPond = "Pond|water and a wall|1Q2Q-10|15|11.0.0,11.1.0,13.-100.-100,13.5.5,0.1.0,";
// Only the middle entry is broken: its x is a letter. Entries are counted from 1, so the import
// names it piece 4 entry 2, while the entries on both sides of it still read.
constexpr const char* kFaulty = "Old farm|a fence|0Q0Q-10|15|11.0.0,11.x.1,13.2.2,";

// `data` is built from `dir`, so it must stay declared after it. The data directory itself does
// not exist until a test writes a slot or the game makes it.
struct Sharing : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    std::string data = dir + "/data";
    ~Sharing() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before the game is started. Binary mode keeps them exactly as given.
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as "", the same as an empty one, so only a comparison with non-empty
    // text also proves that the file exists.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string slot(int n) { return data + "/SaveFileSlot" + std::to_string(n) + "_json.txt"; }
    testing_support::GameRun run(const std::string& args) { return runGame("--data-dir '" + data + "' " + args); }
    // Counts newlines, so a result of 1 also requires the message to end its line.
    int errorLines(const std::string& err) { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
};

TEST_F(Sharing, AnExportedLevelImportsByteForByteAndTheReplacedOneIsKept) {
    write(slot(1), kPond);
    // Slot 4 is filled beforehand so that the import has a level to replace and keep.
    write(slot(4), "Mine|keep me|0Q0Q-10|15|11.3.3,");
    const auto exported = run("--export-level 1 '" + dir + "/pond.txt'");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(read(dir + "/pond.txt"), kPond);

    const auto imported = run("--import-level '" + dir + "/pond.txt' 4");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(read(slot(4)), kPond);
    EXPECT_EQ(read(slot(4) + ".bak"), "Mine|keep me|0Q0Q-10|15|11.3.3,");
    EXPECT_NE(imported.out.find("SaveFileSlot4_json.txt.bak"), std::string::npos) << imported.out;
    game::ScriptableLvlStringsCache cache;
    // The menu takes its list from this cache, so it is read back with the game's own reader.
    game::readLvlStringsCache(cache, read(data + "/LvlNamesCache_json.txt"));
    EXPECT_EQ(cache.saveFileLvlNames[4], "Pond");
    EXPECT_EQ(cache.saveFileLvlDescriptions[4], "water and a wall");
    EXPECT_TRUE(cache.saveFileExistenceCheck[4]);
    // Slot 1 does have a level file, but the test put it there directly. Its entry stays false
    // because an import updates its own slot's entry and does not rebuild the cache from the
    // files.
    EXPECT_FALSE(cache.saveFileExistenceCheck[1]) << "only the slot imported into changes";

    // A second, different level into the same slot keeps the first import beside the first backup.
    write(dir + "/other.txt", "Other|x|0Q0Q-10|15|10.0.0,");
    ASSERT_EQ(run("--import-level '" + dir + "/other.txt' 4").status, 0);
    // The first backup keeps its name and is not overwritten; the later one takes the next free
    // name, .bak.1.
    EXPECT_EQ(read(slot(4) + ".bak"), "Mine|keep me|0Q0Q-10|15|11.3.3,");
    EXPECT_EQ(read(slot(4) + ".bak.1"), kPond);
}

TEST_F(Sharing, ImportsThatAreRefusedChangeNothing) {
    write(slot(2), kPond);
    write(dir + "/faulty.txt", kFaulty);
    write(dir + "/empty.txt", "");
    write(dir + "/binary.bin", std::string("PK\3\4\0\0garbage", 14));
    write(dir + "/words.txt", "just some words");
    // A NUL past the name and description is binary data even when the texts are sound.
    write(dir + "/nul-in-spawn.txt", std::string("Pond|d|0Q0\0Q-10|15|11.0.0,", 26));
    write(dir + "/nul-in-entries.txt", std::string("Pond|d|0Q0Q-10|15|11.0.0,\0\0\0", 28));
    std::filesystem::create_directories(dir + "/folder");
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"'" + dir + "/faulty.txt' 2", 1, "fault: piece 4 entry 2: \"11.x.1\" is not an entry"},
        {"'" + dir + "/faulty.txt' 7", 2, "expects a save slot from 0 to 6, found '7'"},
        {"'" + dir + "/faulty.txt' -1", 2, "expects a save slot from 0 to 6"},
        {"'" + dir + "/empty.txt' 2", 2, "is not a level: the file is empty"},
        {"'" + dir + "/binary.bin' 2", 2, "is not a level: it holds binary data"},
        {"'" + dir + "/nul-in-spawn.txt' 2", 2, "is not a level: it holds binary data"},
        {"'" + dir + "/nul-in-entries.txt' 2", 2, "is not a level: it holds binary data"},
        {"'" + dir + "/words.txt' 2", 2, "is not a level: piece 1: missing"},
        {"'" + dir + "/folder' 2", 2, "is not a level file: a directory"},
        {"'" + dir + "/missing.txt' 2", 2, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = run("--import-level " + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(errorLines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("tilegarden: error: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(read(slot(2)), kPond);
        EXPECT_FALSE(std::filesystem::exists(slot(2) + ".bak"));
    }
    // Forced, the faulty level goes in as the game opens it (the load stops at the broken
    // entry), so opening it keeps no second original: the import costs one backup name, and
    // the player's level is not pushed out by imports.
    const std::string asOpened = "Old farm|a fence|0Q0Q-10|15|11.0.0,";
    const auto forced = run("--import-level '" + dir + "/faulty.txt' 2 --force");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(read(slot(2)), asOpened);
    EXPECT_EQ(read(slot(2) + ".bak"), kPond);
    EXPECT_EQ(read(dir + "/faulty.txt"), kFaulty) << "the player's file is left as it is";
    {
        testing_support::TestHost game(testing_support::HostOptions{.dataDir = data});
        game.load(5);  // slot 2's level
        game.frame();
        EXPECT_TRUE(game.rt().runFaults().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(slot(2) + ".bak.1"));
    write(slot(2), "Mine again|d|0Q0Q-10|15|12.0.0,");
    ASSERT_EQ(run("--import-level '" + dir + "/faulty.txt' 2 --force").status, 0);
    EXPECT_EQ(read(slot(2) + ".bak"), kPond);
    EXPECT_EQ(read(slot(2) + ".bak.1"), "Mine again|d|0Q0Q-10|15|12.0.0,");
}

TEST_F(Sharing, ALevelWhoseNameHoldsANulImportsMendedAsTheGameOpensIt) {
    // The game opens such a level and drops the NULs; an import does the same, so the level can
    // be shared, and everything after the two texts goes in byte for byte.
    const std::string withNuls("Po\0nd|wa\0ter|1Q2Q-10|15|11.0.0,13.5.5,", 38);
    const std::string mended = "Pond|water|1Q2Q-10|15|11.0.0,13.5.5,";
    write(dir + "/nul.txt", withNuls);
    write(slot(3), kPond);
    const auto imported = run("--import-level '" + dir + "/nul.txt' 3");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_NE(imported.out.find("(\"Pond\") into slot 3, its name and description mended"), std::string::npos)
        << imported.out;
    EXPECT_EQ(read(slot(3)), mended);
    EXPECT_EQ(read(slot(3) + ".bak"), kPond);
    EXPECT_EQ(read(dir + "/nul.txt"), withNuls) << "the player's file is left as it is";
    game::ScriptableLvlStringsCache cache;
    game::readLvlStringsCache(cache, read(data + "/LvlNamesCache_json.txt"));
    EXPECT_EQ(cache.saveFileLvlNames[3], "Pond");
    EXPECT_EQ(cache.saveFileLvlDescriptions[3], "water");
    {
        // Opened, it needs no mending: no fault, and no original kept beside the backup.
        testing_support::TestHost game(testing_support::HostOptions{.dataDir = data});
        game.load(7);  // slot 3's level
        game.frame();
        EXPECT_TRUE(game.rt().runFaults().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(slot(3) + ".bak.1"));
    EXPECT_EQ(read(slot(3)), mended);
}

TEST_F(Sharing, ASlotOpenInARunningGameIsNotReplaced) {
    write(slot(3), kPond);
    write(dir + "/other.txt", "Other|x|0Q0Q-10|15|10.0.0,");
    {
        // The host holds the slot from this process while the import runs in another. The
        // enclosing block matters: the host is destroyed at its end, which frees slot 3 for the
        // last import.
        testing_support::TestHost game(testing_support::HostOptions{.dataDir = data});
        // A slot's single-player scene is 2 * slot + 1, so slot 3 gives 7.
        game.load(7);  // slot 3's level
        game.frame();
        const auto r = run("--import-level '" + dir + "/other.txt' 3");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(errorLines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("slot 3 is open in a running game"), std::string::npos) << r.err;
        EXPECT_EQ(read(slot(3)), kPond);
        // Another slot of the same data directory is free.
        EXPECT_EQ(run("--import-level '" + dir + "/other.txt' 5").status, 0);
    }
    // Once the game has let the level go, the import goes in.
    EXPECT_EQ(run("--import-level '" + dir + "/other.txt' 3").status, 0);
    EXPECT_EQ(read(slot(3)), "Other|x|0Q0Q-10|15|10.0.0,");
}

// Run by a user who may write anywhere (root), an output verb must still not replace a device,
// a pipe, a link, its own input or a slot of the data folder: each is refused with one line,
// and stays as it was. The outputs of a game's run (the log, the sound log, a screenshot) keep
// off them too, and off the data folder's level list and preferences.
TEST_F(Sharing, OutputsGoOnlyToRegularFilesOutsideTheSlots) {
    write(slot(1), kPond);
    write(slot(2), "Two|d|0Q0Q-10|15|11.0.0,");
    write(dir + "/pond.txt", kPond);
    write(dir + "/target.png", "a picture of my own");
    const std::string fifo = dir + "/fifo", link = dir + "/link.png", device = dir + "/null";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink(dir + "/target.png", link);
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        std::string args, says;
    };
    std::vector<Case> cases = {
        {"--render-level '" + dir + "/pond.txt' '" + fifo + "'", "a named pipe, not a regular file"},
        {"--render-level '" + dir + "/pond.txt' '" + link + "'", "a symbolic link, not a regular file"},
        {"--render-level '" + dir + "/pond.txt' '" + dir + "/pond.txt'", "the file being read"},
        {"--render-level '" + dir + "/pond.txt' '" + dir + "/./pond.txt'", "the file being read"},
        {"--render-level '" + dir + "/pond.txt' '" + slot(2) + "'", "the file of save slot 2 in the data folder"},
        {"--export-level 1 '" + fifo + "'", "a named pipe, not a regular file"},
        {"--export-level 1 '" + link + "'", "a symbolic link, not a regular file"},
        {"--export-level 1 '" + slot(1) + "'", "the file being read"},
        {"--export-level 1 '" + slot(2) + "'", "the file of save slot 2 in the data folder"},
        {"--export-level 1 '" + slot(5) + "'", "the file of save slot 5 in the data folder"},
        {"--export-level 1 '" + dir + "'", "a directory, not a regular file"},
        {"--headless --frames 2 --sound-log '" + fifo + "'",
         "--sound-log " + fifo + ": a named pipe, not a regular file"},
        {"--headless --frames 2 --sound-log '" + link + "'",
         "--sound-log " + link + ": a symbolic link, not a regular file"},
        {"--headless --frames 2 --sound-log '" + slot(2) + "'", "the file of save slot 2 in the data folder"},
        {"--headless --frames 2 --log '" + slot(1) + "'", "the file of save slot 1 in the data folder"},
        {"--headless --frames 2 --screenshot '" + slot(5) + "'", "the file of save slot 5 in the data folder"},
        {"--headless --frames 2 --log '" + data + "/LvlNamesCache_json.txt'", "the level list of the data folder"},
        {"--headless --frames 2 --sound-log '" + data + "/preferences.json'", "the preferences of the data folder"},
    };
    if (haveDevice) {
        cases.push_back({"--render-level '" + dir + "/pond.txt' '" + device + "'", "a device, not a regular file"});
        cases.push_back({"--export-level 1 '" + device + "'", "a device, not a regular file"});
        cases.push_back({"--headless --frames 2 --sound-log '" + device + "'", "a device, not a regular file"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(errorLines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read(dir + "/target.png"), "a picture of my own");
    EXPECT_EQ(read(dir + "/pond.txt"), kPond);
    EXPECT_EQ(read(slot(1)), kPond);
    EXPECT_EQ(read(slot(2)), "Two|d|0Q0Q-10|15|11.0.0,");
    EXPECT_FALSE(std::filesystem::exists(slot(5)));
    EXPECT_FALSE(std::filesystem::exists(data + "/LvlNamesCache_json.txt")) << "refused before anything is written";
    if (haveDevice)
        EXPECT_TRUE(std::filesystem::is_character_file(device));
    else
        std::cout << "[ NOTE     ] no device node could be made here (no CAP_MKNOD); that case is left out\n";
    // A regular file of the player's is replaced, as asked.
    EXPECT_EQ(run("--export-level 1 '" + dir + "/target.png'").status, 0);
    EXPECT_EQ(read(dir + "/target.png"), kPond);
}

TEST_F(Sharing, ASlotOpenInARunningGameIsNeitherExportedNorPlayedHeadless) {
    write(slot(3), kPond);
    testing_support::TestHost game(testing_support::HostOptions{.dataDir = data});
    game.load(7);  // slot 3's level
    game.frame();
    const auto r = run("--export-level 3 '" + dir + "/out.txt'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("slot 3 is open in a running game"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.txt"));
    for (const char* scene : {"7", "8"}) {
        const auto played = run(std::string("--headless --frames 3 --scene ") + scene);
        EXPECT_EQ(played.status, 2) << scene;
        EXPECT_EQ(played.err,
                  "tilegarden: error: slot 3 is open in another running game; close its level there first\n");
    }
    EXPECT_EQ(read(slot(3)), kPond);
}

TEST_F(Sharing, ExportRefusesAnEmptySlot) {
    write(slot(0), "");
    // Slot 0 has a file with nothing in it, as deleting a level from the menu leaves it; slot 6
    // has no file; slot 8 lies outside 0 to 6.
    for (const char* args : {"--export-level 0 out.txt", "--export-level 6 out.txt", "--export-level 8 out.txt"}) {
        const auto r = run(std::string(args));
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(errorLines(r.err), 1) << r.err;
    }
}

TEST_F(Sharing, RenderDrawsTheWholeWorldWithTheTilePictures) {
    write(dir + "/pond.txt", kPond);
    // Rendering works on a level file alone, so no data directory is passed.
    const auto r = runGame("--render-level '" + dir + "/pond.txt' '" + dir + "/pond.png' --cell-pixels 4");
    ASSERT_EQ(r.status, 0) << r.err;
    std::optional<engine::Image> png = engine::readPng(dir + "/pond.png");
    ASSERT_TRUE(png.has_value());
    // The world runs from -100 to 100 on both axes, which is 201 cells, so at 4 pixels a cell each
    // side is 804 pixels.
    EXPECT_EQ(png->width, 201 * 4);
    EXPECT_EQ(png->height, 201 * 4);
    // World y grows upwards and picture rows grow downwards, hence 100 - y. Cell (0, 0) is read at
    // pixel (402, 402) and the corner (-100, -100) at (2, 802), near the bottom left.
    auto rgb = [&](int x, int y) {  // the middle of cell (x, y)
        const std::uint32_t p = png->at((x + 100) * 4 + 2, (100 - y) * 4 + 2);
        // Red is in the lowest byte, then green, then blue; the top byte is left out of the
        // comparison.
        return std::array<int, 3>{static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255),
                                  static_cast<int>((p >> 16) & 255)};
    };
    // The colour tests compare channels with a margin instead of fixed values, so the tile
    // pictures can be retouched without breaking them.
    EXPECT_GT(rgb(0, 0)[1], rgb(0, 0)[0] + 20) << "grass";
    EXPECT_GT(rgb(-100, -100)[2], rgb(-100, -100)[0] + 40) << "water in the world's corner";
    EXPECT_EQ(rgb(50, 50), (std::array<int, 3>{0, 0, 0})) << "no tile: the dark of the void";
    EXPECT_NE(rgb(1, 0), rgb(0, 0)) << "the wall stands over the grass";

    // A faulty file is drawn as far as it loads, with a warning; a file that is no level is refused.
    write(dir + "/faulty.txt", kFaulty);
    const auto faulty = runGame("--render-level '" + dir + "/faulty.txt' '" + dir + "/faulty.png'");
    // Unlike an import, which stops with status 1 at the same fault, drawing replaces nothing and
    // so carries on.
    EXPECT_EQ(faulty.status, 0);
    EXPECT_NE(faulty.err.find("tilegarden: warning: --render-level"), std::string::npos) << faulty.err;
    EXPECT_TRUE(std::filesystem::exists(dir + "/faulty.png"));
    const auto none = runGame("--render-level '" + dir + "/nothing.txt' '" + dir + "/none.png'");
    EXPECT_EQ(none.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir + "/none.png"));
    EXPECT_EQ(runGame("--render-level '" + dir + "/pond.txt' x.png --cell-pixels 33").status, 2);
}

}  // namespace

// Sharing levels through the real binary: a level exported from one slot and imported into
// another arrives byte for byte with its name in the menu's list and the replaced level kept;
// what an import refuses, with one line and its exit status; a level drawn as a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // The length is given because the bytes hold zeros: without it the string would end after four
    // characters and hold no zero at all. 14 is the 13 written characters plus the literal's
    // closing zero.
    write(dir + "/binary.bin", std::string("PK\3\4\0\0garbage", 14));
    write(dir + "/words.txt", "just some words");
    std::filesystem::create_directories(dir + "/folder");
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    // Status 1 is for a level that was read but has faults, the case --force can override below;
    // status 2 is for a slot or file that cannot be used at all. With the faulty file and slot 7
    // together, the slot is what gets reported.
    const Case cases[] = {
        {"'" + dir + "/faulty.txt' 2", 1, "fault: piece 4 entry 2: \"11.x.1\" is not an entry"},
        {"'" + dir + "/faulty.txt' 7", 2, "expects a save slot from 0 to 6, found '7'"},
        {"'" + dir + "/faulty.txt' -1", 2, "expects a save slot from 0 to 6"},
        {"'" + dir + "/empty.txt' 2", 2, "is not a level: the file is empty"},
        {"'" + dir + "/binary.bin' 2", 2, "is not a level: it holds binary data"},
        {"'" + dir + "/words.txt' 2", 2, "is not a level: piece 1: missing"},
        {"'" + dir + "/folder' 2", 2, "is not a level file: a directory"},
        {"'" + dir + "/missing.txt' 2", 2, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = run("--import-level " + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(errorLines(r.err), 1) << r.err;
        // rfind with position 0 can match only at the start, so this checks the prefix of the
        // line.
        EXPECT_EQ(r.err.rfind("tilegarden: error: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(read(slot(2)), kPond);
        // A refusal comes before any backup is made. The forced import below depends on it too:
        // its backup gets the plain .bak name only because none was left here.
        EXPECT_FALSE(std::filesystem::exists(slot(2) + ".bak"));
    }
    // Forced, the faulty level goes in as it is, and the game loads what it can of it.
    const auto forced = run("--import-level '" + dir + "/faulty.txt' 2 --force");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(read(slot(2)), kFaulty);
    EXPECT_EQ(read(slot(2) + ".bak"), kPond);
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

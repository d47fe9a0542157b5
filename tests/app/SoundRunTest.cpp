// The game binary heard through --sound-log: a replay that taps a door, walks from grass into
// water and paints a stroke, and a sound log that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/world/Level.h"
#include "game/world/TileAssets.h"
#include "support/BinaryRun.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGameBinary;

// Grass up to x = 3, a lake from x = 4 on, a closed door two cells above the avatar.
std::string pondLevel() {
    const game::TileAssets& t = game::tileAssets();
    game::Level level;
    level.levelName = "Pond";
    level.levelDescription = "a door and a lake";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    for (int y = -12; y <= 12; ++y)
        for (int x = -20; x <= 24; ++x) {
            if (x < 4)
                level.baseTiles.push_back({{x, y, 0}, &t.Grass});
            else
                level.liquidTiles.push_back({{x, y, 0}, &t.WaterBase});
        }
    level.colliderTiles.push_back({{0, 2, 0}, &t.rightHingeWoodenDoorClosedTile});
    return level.Serialize();
}

// The volume stays as text, so a test compares the exact digits written ("0.80") and not a rounded
// number.
struct Line {
    int frame;
    std::string name;
    std::string volume;
};

// Expects three fields split by blanks on each line, such as "90 door-open 0.80". Reading stops at
// the first line that does not fit, and a missing file gives an empty list, which the caller's
// first assertion on the door then catches.
std::vector<Line> readLog(const std::string& path) {
    std::vector<Line> out;
    std::ifstream in(path);
    Line l;
    while (in >> l.frame >> l.name >> l.volume) out.push_back(l);
    return out;
}

// Each test gets its own folder with the pond level in slot 0, so the runs share no files.
struct SoundRun : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    std::string data = dir + "/data";
    void SetUp() override {
        fs::create_directories(data);
        // The stream is a temporary that closes at the end of the statement, so the level is fully
        // on disk before the game is started.
        std::ofstream(data + "/SaveFileSlot0_json.txt") << pondLevel();
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SoundRun, AReplayOfADoorAWalkIntoWaterAndAStrokeLogsTheirSoundsInOrder) {
    // At the level's zoom a cell is 32 pixels and the avatar stands at the screen's centre,
    // (270, 480): the door's cell is at (286, 560).
    std::ostringstream r;
    // The tap lands in the middle of the door's cell: (286 - 270) / 32 = 0.5 and (560 - 480) / 32
    // = 2.5, which is cell (0, 2).
    r << "90 mouse down 286 560\n91 mouse up 286 560\n"
      << "100 mouse down 270 480\n101 mouse move 142 480\n340 mouse up 142 480\n"
      << "350 click DrawModeToggle\n355 click PaletteSlot5\n";
    // One mouse event a frame from 360 to 380, 20 pixels apart. The brackets round the choice are
    // needed because << binds tighter than ?:.
    for (int i = 0; i <= 20; ++i) r << 360 + i << " mouse " << (i ? "move " : "down ") << 60 + 20 * i << " 620\n";
    r << "381 mouse up 460 620\n390 quit\n";
    std::ofstream(dir + "/walk.txt") << r.str();
    const auto run = runGameBinary({"--headless", "--data-dir", data, "--scene", "1", "--replay", dir + "/walk.txt",
                                    "--sound-log", dir + "/sounds.txt"});
    ASSERT_EQ(run.status, 0);

    const std::vector<Line> ls = readLog(dir + "/sounds.txt");
    // Gives the index of the first line at or after `from` whose name starts with the prefix, or
    // -1.
    auto first = [&](const std::string& prefix, int from) {
        for (int i = from; i < static_cast<int>(ls.size()); ++i)
            if (ls[i].name.rfind(prefix, 0) == 0) return i;
        return -1;
    };
    // Each search starts just after the hit before it, which is what proves the order. A miss
    // gives -1 and sends the next search back to the start, so the comparisons below must check
    // every link.
    const int door = first("door-open", 0), step = first("step-grass", door + 1), splash = first("splash", step + 1),
              paint = first("paint-", splash + 1);
    ASSERT_GE(door, 0);
    EXPECT_EQ(ls[door].frame, 90) << "the tap sounds the moment the finger goes down";
    EXPECT_EQ(ls[door].volume, "0.80");
    EXPECT_GT(step, door);
    EXPECT_GT(splash, step);
    ASSERT_GT(paint, splash);
    // Far enough back that the first stamp passes the six-frame check whatever its frame.
    int last = -100, stamps = 0;
    for (const Line& l : ls)
        if (l.name.rfind("paint-", 0) == 0) {
            EXPECT_GE(l.frame - last, 6) << "a stamp sound at frame " << l.frame << " came too soon";
            last = l.frame;
            ++stamps;
        }
    EXPECT_GE(stamps, 2);
    // With six frames between stamps, the stroke's frames 360 to 380 have room for four at most:
    // 360, 366, 372 and 378.
    EXPECT_LE(stamps, 4) << "twenty-one cells painted in as many frames";
}

TEST_F(SoundRun, ASoundLogThatCannotBeOpenedStopsTheRunBeforeAnythingIsWritten) {
    const auto run = runGameBinary(
        {"--headless", "--data-dir", data, "--frames", "3", "--sound-log", dir + "/no-such-folder/sounds.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.printed("tilegarden: error: cannot open sound log " + dir +
                            "/no-such-folder/sounds.txt: No such file or directory"));
}

}  // namespace

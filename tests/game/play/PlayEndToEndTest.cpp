// The real game binary started straight into a level, played headless by a replay: a door is
// drawn, tapped open and walked through, and the level saved on quit keeps all of it; the same
// by the keyboard and a gamepad.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "support/RunGame.h"
#include "support/TestHost.h"

namespace {

// The level opens with the avatar at (0, 0) in the middle of a 540 x 960 screen, 32 pixels a
// cell (camera size 15); screen y counts up from the bottom.
std::string cellPoint(int x, int y) {
    // The added 16 is half a cell, so the point is the cell's middle: cell (0, 3) gives "286 592"
    // and cell (7, 0) gives "510 496". This holds only while the avatar stands at (0, 0) with the
    // starting zoom, so the replays use it before any walking.
    return std::to_string(270 + x * 32 + 16) + " " + std::to_string(480 + y * 32 + 16);
}

// The same cell is clicked twice, first in draw mode to place the closed door, then with draw mode
// toggled off, so the second click opens the door instead of drawing again.
TEST(PlayEndToEnd, ADoorDrawnTappedOpenAndWalkedThroughIsSavedOnQuit) {
    const std::string dir = testing_support::makeTempDir();
    const std::string replay = dir + "/play.txt";
    const std::string log = dir + "/play.log";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game is started to read the file. The number that opens each line orders the steps by
    // frame.
    std::ofstream(replay) << "# the black start panel lifts after a second\n"
                          << "90 click DrawModeToggle\n"
                          << "93 click PaletteSlot7\n"
                          << "96 mouse down " << cellPoint(0, 3) << "\n"
                          << "97 mouse up " << cellPoint(0, 3) << "\n"
                          << "99 click DrawModeToggle\n"
                          << "102 mouse down " << cellPoint(0, 3) << "\n"
                          << "103 mouse up " << cellPoint(0, 3) << "\n"
                          << "# walk up through the open door: the finger slides down\n"
                          << "105 mouse down 270 480\n"
                          << "106 mouse move 270 250\n"
                          << "400 mouse up 270 250\n"
                          << "405 quit\n";
    const std::string cmd = std::string(TG_BINARY) + " --headless --scene 1 --data-dir " + dir + " --replay " + replay +
                            " --log " + log + " > /dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds, hence the ASSERT before it.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);

    const std::string lines = engine::Files::readWhole(log).text;
    EXPECT_NE(lines.find("tile type clicked on: RightHingeWoodenDoorClosed"), std::string::npos);
    const std::string level = engine::Files::readWhole(dir + "/SaveFileSlot0_json.txt").text;
    // A saved cell reads tile.x.y between commas, so the leading comma keeps a longer tile number
    // ending in 133 from matching. 133 is the open door and 130 the closed one, which must be gone
    // from the same cell.
    EXPECT_NE(level.find(",133.0.3,"), std::string::npos) << "the open door is saved";
    EXPECT_EQ(level.find(",130.0.3,"), std::string::npos);
    // The avatar was saved beyond the door, not where the level began.
    const std::size_t from = level.find('|', level.find('|') + 1) + 1;
    // The text between the second and third bars is the avatar's place, three numbers joined by Q.
    const std::string spawn = level.substr(from, level.find('|', from) - from);
    EXPECT_NE(spawn, "0Q0Q-10");
    // With position 0, rfind can match only at the very start, so this is a prefix test. The next
    // line relies on it, as it reads y from index 2: in "0Q4.2Q-10" the next Q is at 5, so three
    // characters, "4.2", are parsed.
    EXPECT_EQ(spawn.rfind("0Q", 0), 0u) << spawn;  // straight up: x stays 0
    const float y = std::stof(spawn.substr(2, spawn.find('Q', 2) - 2));
    // The door's cell spans y 3 to 4, so a closed door would have held the avatar below this
    // middle line.
    EXPECT_GT(y, 3.5f) << spawn;
    std::filesystem::remove_all(dir);
}

// The head of a slot file: name, description, the avatar's place ("xQyQz") and the camera's size.
std::vector<std::string> levelHead(const std::string& level) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // A missing bar gives npos, and substr then takes the rest of the text as the last field.
        // A damaged or empty save therefore returns fewer than four fields, which the caller's
        // size check catches.
        const std::size_t bar = level.find('|', from);
        fields.push_back(level.substr(from, bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return fields;
}

TEST(PlayEndToEnd, KeysAndAGamepadDrawWalkTapPauseAndZoom) {
    const std::string dir = testing_support::makeTempDir();
    const std::string replay = dir + "/keys.txt";
    // At six cells a second and 60 frames a second, W for 5 frames walks 0.5 up and D for 65
    // frames walks 6.5 right, which ends in cell 6, facing the door in cell 7. The 30 frames of
    // stick after Start add 3 up, so the walk ends near (6.5, 3.5).
    std::ofstream(replay) << "# Tab draws a closed door seven cells right of the avatar\n"
                          << "90 key Tab\n"
                          << "93 click PaletteSlot7\n"
                          << "96 mouse down " << cellPoint(7, 0) << "\n"
                          << "97 mouse up " << cellPoint(7, 0) << "\n"
                          << "99 key Tab\n"
                          << "# half a cell up, then right to the cell before the door, six cells a second\n"
                          << "100 key W down\n"
                          << "105 key W up\n"
                          << "110 key D down\n"
                          << "175 key D up\n"
                          << "180 key Space\n"
                          << "# paused, the stick walks nowhere; Start resumes and it walks up\n"
                          << "185 key P\n"
                          << "190 pad 0 axis LeftX 1\n"
                          << "250 pad 0 axis LeftX 0\n"
                          << "255 pad 0 button Start down\n"
                          << "256 pad 0 button Start up\n"
                          << "260 pad 0 axis LeftY 1\n"
                          << "290 pad 0 axis LeftY 0\n"
                          << "292 pad 0 button RightShoulder down\n"
                          << "293 pad 0 button RightShoulder up\n"
                          << "300 quit\n";
    const auto run =
        testing_support::runGame("--headless --scene 1 --data-dir '" + dir + "' --replay '" + replay + "'");
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 2000);

    const std::string level = engine::Files::readWhole(dir + "/SaveFileSlot0_json.txt").text;
    EXPECT_NE(level.find(",133.7.0,"), std::string::npos) << "Space opened the door the avatar faced";
    EXPECT_EQ(level.find(",130.7.0,"), std::string::npos);
    const std::vector<std::string> head = levelHead(level);
    ASSERT_EQ(head.size(), 4u);
    const std::string& spawn = head[2];
    // stof stops at the first character that is not part of a number, so "6.5Q3.5Q-10" yields 6.5,
    // and the text after the first Q yields 3.5.
    const float x = std::stof(spawn), y = std::stof(spawn.substr(spawn.find('Q') + 1));
    // Had the pause let the stick through, its 60 frames would have carried the avatar about 6
    // cells further right through the open door, far outside this tolerance.
    EXPECT_NEAR(x, 6.5f, 0.3f) << spawn;
    EXPECT_NEAR(y, 3.5f, 0.3f) << spawn;
    EXPECT_LT(std::stof(head[3]), 15) << "the right shoulder zoomed in";
    std::filesystem::remove_all(dir);
}

}  // namespace

// The largest level the game can write reads back: every cell within the level's reach on all
// six layers, under the longest name and description, is opened, saved by the game on quit
// and opened again, and the read limit leaves room above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/platform/Files.h"
#include "game/world/LargestLevel.h"
#include "game/world/LevelReach.h"
#include "game/world/LevelTextReader.h"
#include "support/BinaryRun.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BinaryRun;
using testing_support::runGameBinary;

TEST(LargestLevel, TheLargestWritableLevelSavesAndReadsBack) {
    const game::LargestLevel largest = game::largestWritableLevel();
    std::cout << "[ MEASURE  ] largest writable level " << largest.bytes << " bytes, read limit "
              << game::maxLevelFileBytes << " bytes\n";
    // A fifth to spare, for what a later tile or a longer float might add.
    EXPECT_GE(game::maxLevelFileBytes, largest.bytes + largest.bytes / 5);

    const std::string dir = testing_support::makeTempDir();
    const std::string slot = dir + "/SaveFileSlot0_json.txt";
    {
        std::string leaf;  // a herb: four bytes in UTF-8
        for (int i = 0; i < game::maxLevelTextCharacters; ++i) leaf += "\xF0\x9F\x8C\xBF";
        std::string text = leaf + "|" + leaf + "|0Q0Q-10|15|";
        text.reserve(largest.bytes);
        for (int layer = 0; layer < game::tileLayerCount; ++layer) {
            const std::string code = std::to_string(largest.longestCode[layer]) + ".";
            for (int y = -game::levelReach; y <= game::levelReach; ++y) {
                const std::string row = "." + std::to_string(y) + ",";
                for (int x = -game::levelReach; x <= game::levelReach; ++x) text += code + std::to_string(x) + row;
            }
        }
        std::ofstream(slot, std::ios::binary) << text;
    }
    const auto written = fs::file_size(slot);
    EXPECT_LE(written, largest.bytes);
    EXPECT_GE(written + 64, largest.bytes) << "the level made here is the largest, up to its spawn's digits";

    // Opened, played a few frames and saved by the game itself when it quits.
    const std::string before = engine::Files::readBytes(slot).text;
    const BinaryRun played = runGameBinary({"--headless", "--data-dir", dir, "--scene", "1", "--frames", "3"}, 300);
    EXPECT_EQ(played.status, 0);
    for (const std::string& line : played.lines) EXPECT_EQ(line.find("cannot be read"), std::string::npos) << line;
    const auto saved = fs::file_size(slot);
    EXPECT_LE(saved, largest.bytes);
    EXPECT_GE(saved + 64, largest.bytes);
    // The same level; only the avatar's place may differ (walls all round push it about).
    auto withoutSpawn = [](std::string text) {
        const std::size_t from = text.find('|', text.find('|') + 1) + 1;
        return text.erase(from, text.find('|', from) - from);
    };
    const std::string after = withoutSpawn(engine::Files::readBytes(slot).text);
    const std::string expected = withoutSpawn(before);
    const auto differs = std::mismatch(expected.begin(), expected.end(), after.begin(), after.end());
    EXPECT_TRUE(expected == after) << "the same level, first differing at byte " << (differs.first - expected.begin())
                                   << " of " << expected.size() << " (saved " << after.size() << ")";

    // And it opens again: the game's own reader finds it sound.
    const BinaryRun checked = runGameBinary({"--check-level", slot}, 300);
    EXPECT_EQ(checked.status, 0);
    fs::remove_all(dir);
}

}  // namespace

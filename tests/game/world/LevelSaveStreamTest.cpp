// A save with no log file or sink to take the level text whole streams it into the slot file
// as it is made: the same file, crash-safe alike, and the console line it would have had.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFileWriter.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelDataManager.h"
#include "support/CapturedStderr.h"
#include "support/TestHost.h"

namespace {

constexpr const char* words = "SaveLvlInfo(): lvlStructString:";

struct StreamedSave : ::testing::Test {
    testing_support::TestHost host;
    game::LevelDataManager* data = nullptr;

    void SetUp() override {
        // A new grass level, its tufts and flowers scattered, and a wall or two.
        host.load(1);
        data = host.scene().findComponent<game::LevelDataManager>();
        ASSERT_NE(data, nullptr);
        host.wait(1.0);
        data->_colliderTilemap->fill({{-3, 2, 0}, {40, 2, 0}}, &game::tileAssets().GreyWallRuleTile);
    }
    void TearDown() override { engine::Files::setFaultHook({}); }
    // Whether any write's temporary is left in the data folder, whatever its name.
    bool temporaryLeft() const {
        for (const auto& e : std::filesystem::directory_iterator(host.dataDir()))
            if (engine::SafeFileWriter::isTemporaryName(e.path().filename().string())) return true;
        return false;
    }
    // A save with only standard error attached, captured; the host's sink is let go meanwhile.
    std::string saveUnheard(bool& saved) {
        engine::Log::removeSink(&host.log());
        std::string console;
        {
            testing_support::CapturedStderr err(host.path("stderr.txt"));
            saved = data->SaveLvlInfo();
            console = err.text();
        }
        engine::Log::addSink(&host.log());
        return console;
    }
};

TEST_F(StreamedSave, WritesTheFileTheWholeTextWouldAndTellsTheConsoleAlike) {
    ASSERT_TRUE(data->SaveLvlInfo());
    const std::string whole = host.readFile("SaveFileSlot0_json.txt");
    ASSERT_GT(whole.size(), 300000u) << "a full world";
    EXPECT_GE(host.log().indexOf(words + whole), 0) << "a sink takes the line whole";
    std::filesystem::remove(host.path("SaveFileSlot0_json.txt"));

    bool saved = false;
    const std::string console = saveUnheard(saved);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(host.readFile("SaveFileSlot0_json.txt") == whole) << "the same file";
    EXPECT_EQ(console, "info: " + engine::Log::consoleText(words, whole) + "\n");
    EXPECT_FALSE(temporaryLeft());
}

TEST_F(StreamedSave, AFailureHalfWayLeavesTheOldFileWhole) {
    ASSERT_TRUE(data->SaveLvlInfo());
    const std::string before = host.readFile("SaveFileSlot0_json.txt");
    data->_groundTilemap->set({0, 0, 0}, &game::tileAssets().Sand);
    int writes = 0;
    engine::Files::setFaultHook(
        [&](std::string_view stage, const std::string&) { return stage != "write" || ++writes < 2; });
    bool saved = true;
    const std::string console = saveUnheard(saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(writes, 2) << "the text went out in pieces, and the second failed";
    EXPECT_TRUE(host.readFile("SaveFileSlot0_json.txt") == before) << "the old file, whole";
    EXPECT_FALSE(temporaryLeft());
    EXPECT_NE(console.find("error: Write to file(): cannot write " + host.path("SaveFileSlot0_json.txt") +
                           ": No space left on device"),
              std::string::npos)
        << console.substr(console.size() > 400 ? console.size() - 400 : 0);
}

}  // namespace

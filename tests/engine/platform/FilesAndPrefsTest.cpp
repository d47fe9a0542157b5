// Whole-file reads, crash-safe writes and preferences that survive a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "support/TestHost.h"

using engine::Files;

namespace {

struct FilesFixture : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    Files files{dir};
    void TearDown() override {
        Files::setFaultHook({});
        std::filesystem::remove_all(dir);
    }
};

TEST_F(FilesFixture, MissingFileReadsEmptyAndSaysSo) {
    auto r = Files::readWhole(files.path("nothing.txt"));
    EXPECT_TRUE(r.missing);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "");
}

TEST_F(FilesFixture, ADirectoryWhereAFileShouldBeIsAReadErrorNotACrash) {
    std::filesystem::create_directory(files.path("SaveFileSlot0_json.txt"));
    auto r = Files::readWhole(files.path("SaveFileSlot0_json.txt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.missing);
    EXPECT_EQ(r.error, "cannot read " + files.path("SaveFileSlot0_json.txt") + ": not a regular file");
}

TEST_F(FilesFixture, ByteOrderMarkIsSkipped) {
    ASSERT_TRUE(Files::writeWhole(files.path("a.txt"), "\xEF\xBB\xBFhello|w\xC3\xB6rld"));
    EXPECT_EQ(Files::readWhole(files.path("a.txt")).text, "hello|w\xC3\xB6rld");
}

TEST_F(FilesFixture, AFailedWriteLeavesTheOldFileByteIdentical) {
    const std::string path = files.path("slot.txt");
    ASSERT_TRUE(Files::writeWhole(path, "old level text"));
    for (const char* stage : {"open", "write", "sync", "rename"}) {
        Files::setFaultHook([stage](std::string_view s, const std::string&) { return s != stage; });
        engine::WriteResult w = Files::writeWhole(path, std::string(100000, 'x'));
        EXPECT_FALSE(w.ok) << stage;
        EXPECT_NE(w.error.find(path), std::string::npos) << "the error names the file: " << w.error;
        EXPECT_EQ(Files::readWhole(path).text, "old level text") << stage;
        EXPECT_FALSE(Files::exists(path + ".tmp")) << "no temporary left behind after " << stage;
    }
    Files::setFaultHook({});
    EXPECT_TRUE(Files::writeWhole(path, "new"));
    EXPECT_EQ(Files::readWhole(path).text, "new");
}

TEST_F(FilesFixture, UnwritableDataDirectoryIsReportedWithItsPath) {
    ASSERT_TRUE(Files::writeWhole(files.path("plainfile"), "x"));
    Files blocked(files.path("plainfile") + "/sub");
    std::string error;
    EXPECT_FALSE(blocked.prepareDataDir(&error));
    EXPECT_NE(error.find(files.path("plainfile") + "/sub"), std::string::npos) << error;
}

TEST_F(FilesFixture, PreferencesSurviveARestart) {
    {
        engine::Runtime first(dir);
        first.prefs.load();
        EXPECT_FALSE(first.prefs.has("watchAdOrNot"));
        EXPECT_EQ(first.prefs.get("watchAdOrNot"), 0);
        first.prefs.set("watchAdOrNot", 1);
        first.prefs.set("p1PrefsColorR", 180);
        first.prefs.set("backgroundDefaultTile", -3);
    }
    engine::Runtime second(dir);
    second.prefs.load();
    EXPECT_EQ(second.prefs.get("watchAdOrNot"), 1);
    EXPECT_EQ(second.prefs.get("p1PrefsColorR"), 180);
    EXPECT_EQ(second.prefs.get("backgroundDefaultTile"), -3);
    EXPECT_TRUE(second.prefs.has("p1PrefsColorR"));
}

TEST_F(FilesFixture, DamagedPreferencesFileStartsEmptyWithAWarning) {
    ASSERT_TRUE(Files::writeWhole(files.path(engine::Prefs::fileName), "{not json"));
    engine::LogCapture log;
    engine::Runtime rt(dir);
    rt.prefs.load();
    EXPECT_FALSE(rt.prefs.has("1v2PlayerMode"));
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 1u);
}

TEST(RandomTest, SeededRangesAreRepeatableAndInclusive) {
    engine::Random a(42), b(42);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 5000; ++i) {
        const int x = a.range(-99, 98);
        EXPECT_EQ(x, b.range(-99, 98));
        ASSERT_GE(x, -99);
        ASSERT_LE(x, 98);
        sawMin |= x == -99;
        sawMax |= x == 98;
    }
    EXPECT_TRUE(sawMin && sawMax);
}

}  // namespace

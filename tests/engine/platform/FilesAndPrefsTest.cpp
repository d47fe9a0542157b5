// Whole-file reads, crash-safe writes and preferences that survive a restart.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "support/TestHost.h"

using engine::Files;

namespace {

// Exercises file reads and writes, the preferences stored through them, and seeded random ranges.
// Each fixture test works in a temporary directory of its own, and failures come either from real
// obstacles, such as pipes and directories, or from the fault hook, which is told the stage and
// path and makes that stage fail by returning false. Preference tests usually write the file
// first, build a Runtime on the same directory, call load, and then compare values, captured log
// lines and the bytes left on disk.
struct FilesFixture : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    // Members are initialised in the order they are declared, so dir has to stay above files.
    Files files{dir};
    void TearDown() override {
        // The hook is static and can hold references to a test's locals, so it must be gone before
        // the next test. TearDown runs even when an ASSERT has ended the test early.
        Files::setFaultHook({});
        std::filesystem::remove_all(dir);
    }
};

TEST_F(FilesFixture, MissingFileReadsEmptyAndSaysSo) {
    auto r = Files::readWhole(files.path("nothing.txt"));
    // A missing file is no failure: ok is true as well, and only missing tells it from an empty
    // file.
    EXPECT_TRUE(r.missing);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "");
}

TEST_F(FilesFixture, SpecialFilesAreRefusedAtOnceNotWaitedOn) {
    // A pipe nobody writes to would block a plain open for ever: the alarm ends a hung test.
    ::alarm(20);
    const std::string pipe = files.path("pipe"), socket = files.path("socket"), folder = files.path("folder");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::pair<std::string, std::string> cases[] = {{pipe, "a named pipe, not a file"},
                                                         {folder, "a directory, not a file"},
                                                         {"/dev/zero", "a device, not a file"},
                                                         {socket, "a socket or a device, not a file"}};
    for (const auto& [path, reason] : cases) {
        // Reading and merely checking must give the same verdict. Something that exists but is no
        // regular file counts as an error, not as missing.
        for (const engine::ReadResult& r : {Files::readWhole(path), Files::check(path)}) {
            EXPECT_FALSE(r.ok) << path;
            EXPECT_FALSE(r.missing) << path;
            EXPECT_EQ(r.reason, reason);
            EXPECT_EQ(r.error, "cannot read " + path + ": " + reason);
        }
    }
    // A pipe left under a write's temporary name does not stop the write either.
    ASSERT_EQ(::mkfifo(files.path("slot.txt.tmp").c_str(), 0644), 0);
    // The text goes to the target's name plus .tmp and is then renamed into place. A plain open of
    // a pipe for writing waits for a reader, so a leftover pipe under that name could hang the
    // write.
    EXPECT_TRUE(Files::writeWhole(files.path("slot.txt"), "level"));
    EXPECT_EQ(Files::readWhole(files.path("slot.txt")).text, "level");
    ::close(sock);
    ::alarm(0);
}

TEST_F(FilesFixture, ReadsAreBoundedAndKeepTheBytesAsTheyAre) {
    const std::string path = files.path("a.txt");
    // Two marks of three bytes and five letters and signs make 11 bytes, the size the limits below
    // are set around.
    ASSERT_TRUE(Files::writeWhole(path, "\xEF\xBB\xBF\xEF\xBB\xBFname|"));
    EXPECT_EQ(Files::readBytes(path).text, "\xEF\xBB\xBF\xEF\xBB\xBFname|") << "both marks kept";
    EXPECT_EQ(Files::readWhole(path).text, "\xEF\xBB\xBFname|") << "only the first one is a byte-order mark";
    // The limit counts the bytes in the file, mark included: the text without its first mark would
    // be 8 bytes and fit, yet 11 is over 10. Nothing is returned then, not even the first ten
    // bytes.
    const engine::ReadResult tooLong = Files::readWhole(path, 10);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.text, "");
    EXPECT_EQ(tooLong.reason, "11 bytes, more than the 10 such a file may hold");
    // The limit is inclusive.
    EXPECT_TRUE(Files::readWhole(path, 11).ok);
}

TEST_F(FilesFixture, ByteOrderMarkIsSkipped) {
    ASSERT_TRUE(Files::writeWhole(files.path("a.txt"), "\xEF\xBB\xBFhello|w\xC3\xB6rld"));
    // Only the mark at the start goes; the two-byte character further on keeps its bytes.
    EXPECT_EQ(Files::readWhole(files.path("a.txt")).text, "hello|w\xC3\xB6rld");
}

TEST_F(FilesFixture, AFailedWriteLeavesTheOldFileByteIdentical) {
    const std::string path = files.path("slot.txt");
    ASSERT_TRUE(Files::writeWhole(path, "old level text"));
    for (const char* stage : {"open", "write", "sync", "rename"}) {
        // Every stage but the named one is let through, so each round breaks the write one step
        // later than the last.
        Files::setFaultHook([stage](std::string_view s, const std::string&) { return s != stage; });
        engine::WriteResult w = Files::writeWhole(path, std::string(100000, 'x'));
        EXPECT_FALSE(w.ok) << stage;
        EXPECT_NE(w.error.find(path), std::string::npos) << "the error names the file: " << w.error;
        // The target is not touched before the rename, so a failure up to and including that step
        // leaves the old text whole.
        EXPECT_EQ(Files::readWhole(path).text, "old level text") << stage;
        std::vector<std::string> left;
        // The whole directory is listed, so a leftover under whatever name would show up.
        for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"slot.txt"}) << "no temporary left behind after " << stage;
    }
    Files::setFaultHook({});
    EXPECT_TRUE(Files::writeWhole(path, "new"));
    EXPECT_EQ(Files::readWhole(path).text, "new");
}

TEST_F(FilesFixture, AReplacedFileHasItsFolderSyncedAfterTheRename) {
    const std::string path = files.path("slot.txt");
    std::vector<std::string> stages;
    Files::setFaultHook([&](std::string_view stage, const std::string&) {
        stages.emplace_back(stage);
        // Recording comes first, so the refused stage appears in the list too.
        return stage != "syncdir";
    });
    const engine::WriteResult w = Files::writeWhole(path, "new level");
    // The data is synced before the rename so that the new name never leads to unwritten content,
    // and the folder after it because the rename is a change to the folder.
    EXPECT_EQ(stages, (std::vector<std::string>{"open", "write", "sync", "rename", "syncdir"}));
    // The file is in place, but the run is told the new name may not outlive a power cut.
    EXPECT_FALSE(w.ok);
    // A stage refused by the hook is reported with the system's text for an input/output error.
    EXPECT_EQ(w.error, "written, but cannot sync the folder " + dir + ": Input/output error (" + path +
                           " may not survive a power cut)");
    Files::setFaultHook({});
    // A false ok does not prove that the old text is still there: after a failed folder sync the
    // new text is already in place.
    EXPECT_EQ(Files::readWhole(path).text, "new level");
}

TEST_F(FilesFixture, UnwritableDataDirectoryIsReportedWithItsPath) {
    ASSERT_TRUE(Files::writeWhole(files.path("plainfile"), "x"));
    // No directory can be made beneath a regular file, whoever runs the test, whereas permission
    // bits would not stop a privileged user.
    Files blocked(files.path("plainfile") + "/sub");
    std::string error;
    EXPECT_FALSE(blocked.prepareDataDir(&error));
    EXPECT_NE(error.find(files.path("plainfile") + "/sub"), std::string::npos) << error;
}

TEST_F(FilesFixture, PreferencesSurviveARestart) {
    {
        // The block ends the first Runtime before the second one loads, so the values can only
        // arrive by way of the file.
        engine::Runtime first(dir);
        first.prefs.load();
        EXPECT_FALSE(first.prefs.has("watchAdOrNot"));
        // An absent key reads as 0, so has is needed to tell it from a stored 0.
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

TEST_F(FilesFixture, DamagedPreferencesFileIsKeptBeforeDefaultsAreWritten) {
    const std::string prefsPath = files.path(engine::Prefs::fileName);
    const std::string backup = files.path(engine::Prefs::backupFileName);
    ASSERT_TRUE(Files::writeWhole(prefsPath, "{not json"));
    // Created before load, which is where the warnings are logged.
    engine::LogCapture log;
    {
        engine::Runtime rt(dir);
        rt.prefs.load();
        EXPECT_FALSE(rt.prefs.has("1v2PlayerMode"));
        // Both lines are there before any value is set, so the copy is made while loading and not
        // at the first write.
        EXPECT_EQ(log.texts(engine::LogLevel::Warning),
                  (std::vector<std::string>{
                      "preferences file " + prefsPath + " is damaged; starting with no stored preferences",
                      "preferences file " + prefsPath + " is kept as " + backup}));
        rt.prefs.set("1v2PlayerMode", 2);
    }
    EXPECT_EQ(Files::readWhole(backup).text, "{not json");
    // The new file holds only what was set; nothing is salvaged from the damaged text.
    EXPECT_EQ(Files::readWhole(prefsPath).text, R"({"1v2PlayerMode":2})");

    // A damaged file that cannot be kept is not written over.
    ASSERT_TRUE(Files::writeWhole(prefsPath, "[1,2"));
    // Only opening the backup fails. A write to the preferences file itself would still succeed,
    // so its unchanged text below shows that none was made.
    Files::setFaultHook(
        [&](std::string_view stage, const std::string& p) { return !(stage == "open" && p == backup); });
    engine::Runtime rt(dir);
    rt.prefs.load();
    rt.prefs.set("1v2PlayerMode", 1);
    EXPECT_EQ(rt.prefs.get("1v2PlayerMode"), 1) << "kept for this run";
    EXPECT_EQ(Files::readWhole(prefsPath).text, "[1,2");
    // The earlier backup survives, because a failed write leaves the old file as it was.
    EXPECT_EQ(Files::readWhole(backup).text, "{not json");
}

TEST_F(FilesFixture, PreferenceValuesNoIntHoldsAreAbsentNotWrapped) {
    // Cut down to 32 bits, the first three would turn into 0, 2147483647 and -1, values that look
    // valid. The two p2 numbers are the exact ends of the int range and must be kept.
    ASSERT_TRUE(Files::writeWhole(files.path(engine::Prefs::fileName),
                                  R"({"p1PrefsColorR":4294967296,"p1PrefsColorG":-2147483649,)"
                                  R"("p1PrefsColorB":18446744073709551615,"p2PrefsColorR":2147483647,)"
                                  R"("p2PrefsColorG":-2147483648,"p2PrefsColorB":"12","watchAdOrNot":1.5})"));
    engine::LogCapture log;
    engine::Runtime rt(dir);
    rt.prefs.load();
    for (const char* key : {"p1PrefsColorR", "p1PrefsColorG", "p1PrefsColorB"}) EXPECT_FALSE(rt.prefs.has(key)) << key;
    EXPECT_EQ(rt.prefs.get("p2PrefsColorR"), 2147483647);
    EXPECT_EQ(rt.prefs.get("p2PrefsColorG"), -2147483648);
    EXPECT_FALSE(rt.prefs.has("p2PrefsColorB")) << "a string";
    EXPECT_FALSE(rt.prefs.has("watchAdOrNot")) << "a fraction";
    const auto warnings = log.texts(engine::LogLevel::Warning);
    // Three numbers out of range, one string and one fraction.
    ASSERT_EQ(warnings.size(), 5u);
    // Warnings follow the sorted keys, not the file's order: p1PrefsColorB stands third in the
    // file but is reported first, and p2PrefsColorB comes fourth, at index 3.
    EXPECT_EQ(warnings[0], "preferences file " + files.path(engine::Prefs::fileName) +
                               ": \"p1PrefsColorB\" holds 18446744073709551615, outside the range of a stored whole "
                               "number; treated as not stored");
    EXPECT_EQ(warnings[3], "preferences file " + files.path(engine::Prefs::fileName) +
                               ": \"p2PrefsColorB\" holds \"12\", not a whole number; treated as not stored");
}

TEST_F(FilesFixture, PreferenceValuesOutsideTheirRangeReadAsTheyAreWithOneWarningEach) {
    const std::string stored = R"({"p1PrefsColorR":300,"p1PrefsColorG":-1,"p1PrefsColorB":255,)"
                               R"("backgroundDefaultTile":7,"watchAdOrNot":1,"free":5000})";
    ASSERT_TRUE(Files::writeWhole(files.path(engine::Prefs::fileName), stored));
    engine::LogCapture log;
    engine::Runtime rt(dir);
    // Ranges are declared before load. They only cause warnings: a value outside is neither
    // clamped nor dropped.
    for (const char* part : {"p1PrefsColorR", "p1PrefsColorG", "p1PrefsColorB"})
        rt.prefs.expectRange(part, 0, 255, "its lowest eight bits are used");
    rt.prefs.expectRange("backgroundDefaultTile", 0, 3, "a new level gets no background");
    rt.prefs.expectRange("watchAdOrNot", 0, 1, "no advertisement");
    rt.prefs.load();
    struct Case {
        const char* key;
        int value;
    };
    // 255 and 1 sit on their upper bounds and give no warning, so bounds are inclusive. The key
    // free has no declared range, so 5000 passes silently.
    const Case cases[] = {{"p1PrefsColorR", 300},       {"p1PrefsColorG", -1}, {"p1PrefsColorB", 255},
                          {"backgroundDefaultTile", 7}, {"watchAdOrNot", 1},   {"free", 5000}};
    // The second pass reads everything again to show that a warning is not repeated.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            EXPECT_TRUE(rt.prefs.has(c.key)) << c.key;
            EXPECT_EQ(rt.prefs.get(c.key), c.value) << c.key;
        }
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "preferences: \"p1PrefsColorR\" holds 300, outside 0 to 255; its lowest eight bits are used",
                  "preferences: \"p1PrefsColorG\" holds -1, outside 0 to 255; its lowest eight bits are used",
                  "preferences: \"backgroundDefaultTile\" holds 7, outside 0 to 3; a new level gets no background"}))
        << "one for each value out of its range, however often it is read";
    EXPECT_EQ(Files::readWhole(files.path(engine::Prefs::fileName)).text, stored) << "reading changes no file";

    rt.prefs.set("p1PrefsColorR", 400);
    EXPECT_EQ(rt.prefs.get("p1PrefsColorR"), 400);
    // Three from before and one for 400, which is stored as given although it is out of range.
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 4u) << "a new value out of range is reported anew";
}

TEST_F(FilesFixture, AnUnreadablePreferencesFileIsNotWrittenOver) {
    // A directory under the file's name makes the read fail without the file being missing, so
    // load cannot treat this as a first start.
    std::filesystem::create_directory(files.path(engine::Prefs::fileName));
    engine::LogCapture log;
    engine::Runtime rt(dir);
    rt.prefs.load();
    rt.prefs.set("watchAdOrNot", 1);
    EXPECT_EQ(rt.prefs.get("watchAdOrNot"), 1) << "kept for this run";
    EXPECT_TRUE(std::filesystem::is_directory(files.path(engine::Prefs::fileName)));
    // Loading and setting together log a single error; the value held back from disk adds no
    // second one.
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
}

TEST(RandomTest, SeededRangesAreRepeatableAndInclusive) {
    // Equal seeds must give equal sequences, so b is drawn exactly once for each draw from a.
    engine::Random a(42), b(42);
    bool sawMin = false, sawMax = false;
    // The range holds 198 values, so 5000 draws miss a given end with a chance of roughly one in a
    // hundred thousand million. The seed is fixed, so the outcome does not vary between runs.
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

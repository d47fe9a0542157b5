// The real binary against files and command lines a hostile or careless user could hand it:
// slot files of tens of megabytes, special files where files should be, and runs whose exit
// status must say what really happened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/PngChunks.h"
#include "game/world/LevelTextReader.h"
#include "support/BinaryRun.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BinaryRun;
using testing_support::runGameBinary;

constexpr std::size_t fiftyMegabytes = std::size_t{50} << 20;
constexpr long memoryTargetMegabytes = 512;

struct Hostile : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    std::string data = dir + "/data";
    void SetUp() override { fs::create_directories(data); }
    void TearDown() override { fs::remove_all(dir); }
    std::string slot(int n) const { return data + "/SaveFileSlot" + std::to_string(n) + "_json.txt"; }
    void write(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string bytes(const std::string& path) const { return engine::Files::readBytes(path).text; }
    // Slot 0's level, headless, for a few frames; the level is saved when the run quits.
    BinaryRun playSlot0(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", data, "--scene", "1", "--frames", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runGameBinary(args, 60);
    }
};

// Entries after the level's head until the text is about 50 MB long.
std::string fiftyMegabyteLevel(const std::string& head, const std::function<std::string(long)>& entry) {
    std::string text = head;
    text.reserve(fiftyMegabytes + 64);
    for (long i = 0; text.size() < fiftyMegabytes; ++i) text += entry(i);
    return text;
}

// Every cell within reach on five layers, over and over to 50 MB: the largest level there is.
std::string fullLayersLevel() {
    const int codes[] = {11, 13, 21, 15, 25};
    const long cells = 1025L * 1025L;
    return fiftyMegabyteLevel("full|d|0Q0Q-10|15|", [&](long i) {
        const long c = i % cells;
        return std::to_string(codes[(i / cells) % 5]) + "." + std::to_string(c % 1025 - 512) + "." +
               std::to_string(c / 1025 - 512) + ",";
    });
}

struct MemoryCase {
    const char* what;
    std::function<std::string()> make;
    bool sound;  // loads without a fault (nothing to keep)
};

TEST_F(Hostile, AnySlotFileOfFiftyMegabytesLoadsInBoundedMemoryAndKeepsItsOriginal) {
    const MemoryCase cases[] = {
        // One entry a chunk, far apart: once about 2 KB of memory each.
        {"lonely far cells",
         [] {
             return fiftyMegabyteLevel("far|d|0Q0Q-10|15|", [](long i) {
                 const long x = (i * 16 * 7919) % 2000000000 - 1000000000, y = (i / 100000) * 16 * 31 - 1000000000;
                 return "11." + std::to_string(x) + "." + std::to_string(y) + ",";
             });
         },
         false},
        {"full layers", fullLayersLevel, true},
        {"one long name", [] { return std::string(fiftyMegabytes, 'N') + "|d|0Q0Q-10|15|11.0.0,"; }, false},
        {"a level split into millions of pieces",
         [] { return "n|d|0Q0Q-10|15|11.0.0," + std::string(fiftyMegabytes, '|'); }, false},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        const std::string original = c.make();
        write(slot(0), original);
        const BinaryRun run = playSlot0();
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 0);
        if (!testing_support::sanitizedBuild()) {
            EXPECT_LE(run.peakMegabytes(), memoryTargetMegabytes);
        }
        // What the level saved at the end is a sound level; a damaged original is kept.
        const BinaryRun saved = runGameBinary({"--check-level", slot(0)});
        EXPECT_EQ(saved.status, 0);
        if (c.sound) {
            EXPECT_FALSE(fs::exists(slot(0) + ".bak"));
            write(dir + "/original.txt", original);
            const BinaryRun before = runGameBinary({"--check-level", dir + "/original.txt"});
            // Every tile came back; only the avatar may have moved in the frames played.
            auto tileLines = [](std::vector<std::string> lines) {
                std::erase_if(lines, [](const std::string& l) { return l.rfind("spawn: ", 0) == 0; });
                return lines;
            };
            EXPECT_EQ(tileLines(saved.lines), tileLines(before.lines));
        } else {
            EXPECT_TRUE(bytes(slot(0) + ".bak") == original) << "the original is kept byte for byte";
        }
    }
}

TEST_F(Hostile, ALevelMemoryCannotHoldLoadsAsFarAsItGoesAndKeepsItsOriginal) {
    if (testing_support::sanitizedBuild()) GTEST_SKIP() << "the sanitizers map far more memory than the game";
    // About 100 MB to hold, on a device that has less.
    const std::string original = fullLayersLevel();
    write(slot(0), original);
    const BinaryRun run =
        runGameBinary({"--headless", "--data-dir", data, "--scene", "1", "--frames", "3"}, 60, /*address space*/ 100);
    EXPECT_EQ(run.signal, 0) << "no abort";
    EXPECT_EQ(run.status, 0);
    bool reported = false;
    for (const std::string& line : run.lines)
        reported |=
            line.rfind("tilegarden: warning: SaveFileSlot0_json.txt holds more than memory can take: loaded ", 0) == 0;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(bytes(slot(0) + ".bak") == original) << "the original is kept byte for byte";
}

TEST_F(Hostile, ASlotFileTooLargeForAnyLevelIsLeftUnreadAndUntouched) {
    const std::uintmax_t size = game::maxLevelFileBytes + 1;
    write(slot(0), "");
    fs::resize_file(slot(0), size);  // holes, no disk used
    const BinaryRun run = playSlot0();
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(run.printed(
        "tilegarden: warning: SaveFileSlot0_json.txt cannot be read (100663297 bytes, more than the 100663296 "
        "such a file may hold); the level is not opened and nothing is saved over the file until "
        "it can be read"));
    // The refused save at quit is the run's failure, said once at the end.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.back(),
              "tilegarden: error: the level was not saved when the game quit; SaveFileSlot0_json.txt keeps what it "
              "held before");
    EXPECT_EQ(fs::file_size(slot(0)), size);
    EXPECT_EQ(runGameBinary({"--check-level", slot(0)}).status, 2);
}

// A kept slot picture that claims 30000 x 30000 pixels (once: 3.5 GB and a crash in the
// decoder at every start) is refused from its header, drawn again, and replaced, in no more
// memory than a menu that draws the picture anyway.
TEST_F(Hostile, APictureBombIsRedrawnInBoundedMemory) {
    write(slot(0), "Garden|d|0Q0Q-10|15|11.0.0,13.1.1,0.2.2,");
    const std::string picture = data + "/SaveFileSlot0_picture.png";
    auto menu = [&] { return runGameBinary({"--headless", "--data-dir", data, "--frames", "12"}, 60); };
    const BinaryRun baseline = menu();  // draws the picture and keeps it
    ASSERT_EQ(baseline.status, 0);
    const std::string made = bytes(picture);
    ASSERT_EQ(made.substr(1, 3), "PNG");
    auto bomb = [&](std::uint32_t side, int depth, int colour, std::size_t padding) {
        std::string b = made;
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xFF);
            b[20 + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xFF);
        }
        b[24] = static_cast<char>(depth);
        b[25] = static_cast<char>(colour);
        const std::uint32_t crc = engine::pngCrc(std::string_view(b).substr(12, 17));
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
        // Padded to the sizes of the bombs found (what follows the header is never looked at).
        return b.insert(b.size() - 12, std::string(padding, '\0'));
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"30000 x 30000 RGBA, 3.5 MB", bomb(30000, 8, 6, 3'500'000)},
        {"30000 x 30000 at 1 bit, 109 KB", bomb(30000, 1, 0, 109'000)},
        {"30000 x 30000 RGBA, header only", bomb(30000, 8, 6, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(picture, c.bytes);
        fs::last_write_time(picture, fs::last_write_time(slot(0)) + std::chrono::seconds(5));
        const BinaryRun run = menu();
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.timedOut);
        int warned = 0;
        for (const std::string& line : run.lines)
            warned += line.starts_with("tilegarden: warning: SaveFileSlot0_picture.png is ");
        EXPECT_EQ(warned, 1);
        EXPECT_EQ(bytes(picture), made) << "drawn again as the game draws it";
        std::cout << "[ MEASURE  ] " << c.what << ": peak " << run.peakKilobytes << " KB, a menu drawing the picture "
                  << baseline.peakKilobytes << " KB\n";
        if (!testing_support::sanitizedBuild()) {
            EXPECT_LT(run.peakKilobytes - baseline.peakKilobytes, 64 * 1024) << "more than 64 MB for a picture";
        }
    }
}

TEST_F(Hostile, SpecialFilesInPlaceOfTheGamesFilesNeverHangIt) {
    const std::string pipe = dir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const char* name : {"LvlNamesCache_json.txt", "preferences.json", "SaveFileSlot0_json.txt"})
        ASSERT_EQ(::mkfifo((data + "/" + name).c_str(), 0644), 0);
    const BinaryRun menu = runGameBinary({"--headless", "--data-dir", data, "--frames", "3"}, 20);
    EXPECT_FALSE(menu.timedOut);
    EXPECT_EQ(menu.status, 0);
    EXPECT_TRUE(menu.printed("tilegarden: error: cannot read " + data +
                             "/preferences.json: a named pipe, not a file; preferences "
                             "are not stored in this run"));
    const BinaryRun level = playSlot0();
    EXPECT_FALSE(level.timedOut);
    EXPECT_EQ(level.status, 1) << "the level could not be opened, so it could not be saved";
    for (const char* name : {"LvlNamesCache_json.txt", "preferences.json", "SaveFileSlot0_json.txt"})
        EXPECT_TRUE(fs::is_fifo(data + "/" + name)) << name << " is left as it was";

    for (const std::string& replay : {pipe, std::string("/dev/zero")}) {
        const BinaryRun run = runGameBinary({"--headless", "--data-dir", dir + "/fresh", "--replay", replay}, 20);
        EXPECT_FALSE(run.timedOut) << replay;
        EXPECT_EQ(run.status, 2) << replay;
        ASSERT_EQ(run.lines.size(), 1u) << replay;
        EXPECT_EQ(run.lines[0].rfind("tilegarden: error: cannot read " + replay + ": a ", 0), 0u) << run.lines[0];
        EXPECT_FALSE(fs::exists(dir + "/fresh")) << "refused before anything is written";
    }

    // Outputs too: a log or a screenshot going to a pipe is refused before anything is
    // written, and the pipe stays a pipe.
    const BinaryRun logged = runGameBinary({"--headless", "--data-dir", dir + "/fresh", "--log", pipe}, 20);
    EXPECT_FALSE(logged.timedOut);
    EXPECT_EQ(logged.status, 2);
    EXPECT_EQ(logged.lines, std::vector<std::string>{"tilegarden: error: --log " + pipe +
                                                     ": a named pipe, not a regular file, nothing written"});
    const BinaryRun shot =
        runGameBinary({"--headless", "--data-dir", dir + "/fresh", "--frames", "2", "--screenshot", pipe}, 20);
    EXPECT_FALSE(shot.timedOut);
    EXPECT_EQ(shot.status, 2);
    EXPECT_EQ(shot.lines, std::vector<std::string>{"tilegarden: error: --screenshot " + pipe +
                                                   ": a named pipe, not a regular file, nothing written"});
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(dir + "/fresh"));
}

TEST_F(Hostile, TheExitStatusTellsWhatReallyHappened) {
    write(slot(0), "Farm|d|0Q0Q-10|15|11.0.0,");
    const BinaryRun sound = playSlot0();
    EXPECT_EQ(sound.status, 0);

    // The save at quit cannot be written: the disk takes no file longer than 32 KB (a shell's
    // file-size limit, with the signal it sends ignored, so a write past it fails as a full
    // disk's would), and the level of a whole grass world is longer.
    std::string grass = "Farm|d|0Q0Q-10|15|";
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) grass += "11." + std::to_string(x) + "." + std::to_string(y) + ",";
    write(slot(0), grass);
    const BinaryRun unsaved =
        testing_support::runBinary("/bin/sh", {"-c", "ulimit -f 64 && trap '' XFSZ && exec \"$@\"", "sh", TG_BINARY,
                                               "--headless", "--data-dir", data, "--scene", "1", "--frames", "3"});
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_EQ(unsaved.lines.back(),
              "tilegarden: error: the level was not saved when the game quit; SaveFileSlot0_json.txt keeps what it "
              "held before");
    EXPECT_EQ(bytes(slot(0)), grass);

    // Only the names cache cannot be replaced (a folder stands in its place): the level itself
    // is saved, and the line does not say otherwise.
    fs::remove(data + "/LvlNamesCache_json.txt");
    fs::create_directories(data + "/LvlNamesCache_json.txt");
    write(slot(0), "Farm|d|0Q0Q-10|15.0|11.0.0,");
    const BinaryRun noCache = playSlot0();
    EXPECT_EQ(noCache.status, 1);
    EXPECT_EQ(noCache.lines.back(),
              "tilegarden: error: the level was saved in SaveFileSlot0_json.txt when the game quit, but "
              "LvlNamesCache_json.txt could not be updated with its name");
    EXPECT_EQ(bytes(slot(0)), "Farm|d|0Q0Q-10|15|11.0.0,") << "written as the game writes it";
    fs::remove_all(data + "/LvlNamesCache_json.txt");

    const std::string nowhere = dir + "/no/such/folder/shot.png";
    const BinaryRun shot = playSlot0({"--screenshot", nowhere});
    EXPECT_EQ(shot.status, 1);
    EXPECT_EQ(shot.lines.back(), "tilegarden: error: screenshot " + nowhere + " was not written");
    write(dir + "/shot.txt", "1 screenshot " + nowhere + "\n2 quit\n");
    const BinaryRun replayShot = playSlot0({"--replay", dir + "/shot.txt"});
    EXPECT_EQ(replayShot.status, 1);
    EXPECT_EQ(replayShot.lines.back(), "tilegarden: error: screenshot " + nowhere + " was not written");

    const BinaryRun emptyDir = runGameBinary({"--headless", "--data-dir", "", "--frames", "1"});
    EXPECT_EQ(emptyDir.status, 2);
    EXPECT_EQ(emptyDir.lines,
              (std::vector<std::string>{"tilegarden: error: --data-dir expects a directory, found an empty name"}));

    // Without --headless the replay would be read and never played: refused, no window opened.
    const BinaryRun windowReplay = runGameBinary({"--data-dir", dir + "/window", "--replay", dir + "/shot.txt"});
    EXPECT_EQ(windowReplay.status, 2);
    EXPECT_EQ(windowReplay.lines,
              (std::vector<std::string>{"tilegarden: error: --replay plays only in a headless run: add --headless"}));
    EXPECT_FALSE(fs::exists(dir + "/window"));
}

}  // namespace

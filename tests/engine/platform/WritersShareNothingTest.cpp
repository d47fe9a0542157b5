// Two writers of one file, a writer killed halfway, a file with a mode or behind a link: every
// write ends as one whole file, a dead writer's temporary goes and a live one's stays, and the
// file keeps what it was besides its bytes. Locks can be asked about without being taken.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/SafeFileWriter.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;
using engine::FileLock;
using engine::Files;
using engine::SafeFileWriter;

namespace {

struct WritersFixture : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Every name in the folder, so a temporary of any name shows.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    mode_t modeOf(const std::string& p) const {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }
};

// A child process that starts a write of `file`, says so through a pipe, and waits to be
// killed: a game caught halfway through a save.
pid_t startHalfWrite(const std::string& file) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        SafeFileWriter writer(file);
        writer.write("half a level");
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    return pid;
}

void kill9(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST_F(WritersFixture, TwoWritersOfOneFileEachLandWhole) {
    const std::string slot = path("slot.txt");
    ASSERT_TRUE(Files::writeWhole(slot, "old"));
    // The second writer starts and ends while the first is halfway: before, it removed the
    // first one's temporary under the shared name, and the first save was lost.
    SafeFileWriter first(slot);
    ASSERT_TRUE(first.write(std::string(50000, 'a')));
    ASSERT_TRUE(Files::writeWhole(slot, "second"));
    EXPECT_EQ(Files::readWhole(slot).text, "second");
    ASSERT_TRUE(first.write(std::string(50000, 'b')));
    ASSERT_TRUE(first.finish().ok);
    EXPECT_EQ(Files::readWhole(slot).text, std::string(50000, 'a') + std::string(50000, 'b'))
        << "the last rename wins, whole";
    EXPECT_EQ(names(), std::vector<std::string>{"slot.txt"}) << "no temporary left";
}

TEST_F(WritersFixture, ADeadWritersTemporaryGoesALiveOnesStays) {
    const std::string slot = path("slot.txt");
    ASSERT_TRUE(Files::writeWhole(slot, "old"));
    const pid_t dead = startHalfWrite(slot);
    const pid_t live = startHalfWrite(slot);
    ASSERT_GT(dead, 0);
    ASSERT_GT(live, 0);
    kill9(dead);
    ASSERT_EQ(names().size(), 3u) << "two temporaries beside the file";

    ASSERT_TRUE(Files::writeWhole(slot, "new"));
    std::vector<std::string> left = names();
    ASSERT_EQ(left.size(), 2u) << "the dead writer's temporary is gone";
    const std::string liveTemporary = left[0] == "slot.txt" ? left[1] : left[0];
    EXPECT_NE(liveTemporary.find("." + std::to_string(live) + "."), std::string::npos)
        << "the one left is the live writer's: " << liveTemporary;
    EXPECT_EQ(Files::readWhole(path(liveTemporary)).text, "half a level") << "and it is untouched";

    kill9(live);
    // The sweep of a whole folder (the game's start) finds it once its writer is gone.
    EXPECT_EQ(SafeFileWriter::removeStaleTemporaries(dir), 1);
    EXPECT_EQ(names(), std::vector<std::string>{"slot.txt"});
    EXPECT_EQ(Files::readWhole(slot).text, "new");
}

TEST_F(WritersFixture, TemporaryNamesAreToldApartFromThePlayersFiles) {
    const struct {
        const char* entry;
        const char* of;
        bool temporary;
    } cases[] = {
        {"slot.txt.4242.0123456789abcdef.tmp", "slot.txt", true},
        {"slot.txt.4242.0123456789abcdef.tmp", "", true},
        {"slot.txt.4242.0123456789abcdef.tmp", "other.txt", false},
        {"slot.txt.tmp", "slot.txt", true},  // the name today's game used, of a known file
        {"slot.txt.tmp", "", false},         // but a folder's sweep leaves every other *.tmp alone
        {"notes.tmp", "", false},
        {"slot.txt.42.0123456789ABCDEF.tmp", "", false},
        {"slot.txt.x42.0123456789abcdef.tmp", "", false},
        {".4242.0123456789abcdef.tmp", "", false},
        {"slot.txt.4242.0123456789abcde.tmp", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileWriter::isTemporaryName(c.entry, c.of), c.temporary) << c.entry << " of '" << c.of << "'";
}

TEST_F(WritersFixture, ASaveKeepsTheFilesModeAndWritesThroughALink) {
    const std::string slot = path("slot.txt");
    ASSERT_TRUE(Files::writeWhole(slot, "old"));
    ASSERT_EQ(::chmod(slot.c_str(), 0600), 0);
    ASSERT_TRUE(Files::writeWhole(slot, "new"));
    EXPECT_EQ(modeOf(slot), 0600u) << "600 stays 600";

    // A slot file kept elsewhere behind a link: the link stays, its file is replaced whole,
    // and the temporary is made beside that file, so the rename is atomic there.
    fs::create_directory(path("elsewhere"));
    const std::string real = path("elsewhere/level.txt");
    ASSERT_TRUE(Files::writeWhole(real, "linked old"));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = path("linked.txt");
    fs::create_symlink("elsewhere/level.txt", link);
    SafeFileWriter writer(link);
    EXPECT_EQ(writer.target(), dir + "/elsewhere/level.txt");
    EXPECT_EQ(fs::path(writer.temporary()).parent_path(), fs::path(dir + "/elsewhere"));
    writer.write("linked new");
    ASSERT_TRUE(writer.finish().ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Files::readWhole(real).text, "linked new");
    EXPECT_EQ(modeOf(real), 0640u);

    // A link that leads in a circle is an error, not a file in its place.
    fs::create_symlink("loop2", path("loop1"));
    fs::create_symlink("loop1", path("loop2"));
    const engine::WriteResult looped = Files::writeWhole(path("loop1"), "x");
    EXPECT_FALSE(looped.ok);
    EXPECT_TRUE(fs::is_symlink(path("loop1")));
}

TEST_F(WritersFixture, ALockCanBeAskedAboutWithoutTakingIt) {
    const std::string lockFile = path("slot.txt.lock");
    EXPECT_FALSE(FileLock::heldElsewhere(lockFile));
    EXPECT_FALSE(fs::exists(lockFile)) << "asking creates nothing";
    {
        FileLock holder;
        ASSERT_EQ(holder.tryLock(lockFile), FileLock::Result::taken);
        EXPECT_TRUE(FileLock::heldElsewhere(lockFile));
        // Asking did not take it from the holder, nor keep anyone out afterwards.
        FileLock second;
        EXPECT_EQ(second.tryLock(lockFile), FileLock::Result::heldElsewhere);
        EXPECT_EQ(second.lockWithin(lockFile, 0.05), FileLock::Result::heldElsewhere);
    }
    EXPECT_FALSE(FileLock::heldElsewhere(lockFile));

    // A holder in another process, and its end by kill -9. The child says through a pipe once
    // it holds the lock (or closes it unsaid when it could not take it), so no clock is raced.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        FileLock lock;
        if (lock.tryLock(lockFile) != FileLock::Result::taken) ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char said = 0;
    EXPECT_EQ(::read(ready[0], &said, 1), 1) << "the child took the lock";
    ::close(ready[0]);
    EXPECT_TRUE(FileLock::heldElsewhere(lockFile));
    kill9(pid);
    FileLock after;
    EXPECT_EQ(after.lockWithin(lockFile, 1.0), FileLock::Result::taken);
}

}  // namespace

// What an error line shows of the input it names, where an output may be written, and the
// signals that end a run by its quit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/EchoedInput.h"
#include "engine/platform/OutputPath.h"
#include "engine/platform/QuitSignals.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

// Checks helpers that stand between the program and its surroundings: echoed makes input
// printable, outputRefusal and sameFile judge paths, and the quit-signal functions record a signal
// instead of letting it end the process. An echo holds at most 300 characters, followed by the
// full count if some were cut, and a refusal is an empty string when the path may be written. The
// tests share no objects, but the later two touch the file system and the process's signal
// handlers and put them back at their end.
TEST(EchoedInputTest, AnEchoIsOneBoundedReadableLine) {
    const std::string e = "\xC3\xA9";  // one character, two bytes
    // The input with a zero byte is built with its length, 7, because a string made from the bare
    // literal would stop at that byte.
    const struct {
        std::string input, shown;
    } cases[] = {
        {"Return", "Return"},
        {"", ""},
        {std::string("Ret\0urn", 7), "Ret\\0urn"},
        {"a\nb\tc\rd\x01\x7F", "a\\nb\\tc\\rd\\x01\\x7F"},
        {std::string(300, 'k'), std::string(300, 'k')},
        {std::string(301, 'k'), std::string(300, 'k') + "... [301 characters in all]"},
        // Characters, not bytes, and a cut never halves one.
        {[&] {
             // 400 characters take 800 bytes, so a limit that counted bytes would cut after 150
             // characters instead of 300.
             std::string s;
             for (int i = 0; i < 400; ++i) s += e;
             return s;
         }(),
         [&] {
             std::string s;
             for (int i = 0; i < 300; ++i) s += e;
             return s + "... [400 characters in all]";
         }()},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::echoed(c.input), c.shown) << c.input.size() << " bytes";
    // Fifty megabytes of a replay key cost their count, not a copy.
    EXPECT_EQ(engine::echoed(std::string(50u << 20, 'z')).size(),
              300 + std::string("... [52428800 characters in all]").size());
}

TEST(OutputPathTest, OnlyARegularFileOrNothingTakesAnOutput) {
    const std::string dir = testing_support::makeTempDir();
    const std::string file = dir + "/level.png", pipe = dir + "/pipe", link = dir + "/link", socket = dir + "/socket";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The link leads to a regular file and is refused all the same: the path itself is judged, not
    // what it points to.
    fs::create_symlink(file, link);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket.c_str());
    // Binding is what creates the socket's entry in the directory.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::pair<std::string, std::string> cases[] = {
        {file, ""},
        {dir + "/new.png", ""},
        {dir, "a directory, not a regular file"},
        {pipe, "a named pipe, not a regular file"},
        {link, "a symbolic link, not a regular file"},
        {socket, "a socket, not a regular file"},
        {"/dev/null", "a device, not a regular file"},
    };
    for (const auto& [path, refusal] : cases) EXPECT_EQ(engine::outputRefusal(path), refusal) << path;

    // Unlike outputRefusal, this comparison follows the link to its target.
    EXPECT_TRUE(engine::sameFile(file, link));
    EXPECT_TRUE(engine::sameFile(file, dir + "/../" + fs::path(dir).filename().string() + "/level.png"));
    EXPECT_TRUE(engine::sameFile(dir + "/none.txt", dir + "/./none.txt")) << "one place, though nothing is there";
    EXPECT_FALSE(engine::sameFile(file, dir + "/none.txt"));
    EXPECT_FALSE(engine::sameFile(file, pipe));
    ::close(sock);
    fs::remove_all(dir);
}

TEST(QuitSignalsTest, EachQuittingSignalIsNotedOnceAndEndsNothingByItself) {
    engine::catchQuitSignals();
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The first signal stays recorded until it is reset, so without this the second round
        // would still report SIGTERM.
        engine::resetQuitSignal();
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(engine::quitSignalReceived(), signal) << "the process lives on to save";
        // A second one while the save runs changes nothing.
        ASSERT_EQ(::raise(signal == SIGTERM ? SIGINT : SIGTERM), 0);
        EXPECT_EQ(engine::quitSignalReceived(), signal);
    }
    engine::resetQuitSignal();
    // Handlers belong to the whole process; with the defaults back, these signals end later tests
    // as usual.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
}

}  // namespace

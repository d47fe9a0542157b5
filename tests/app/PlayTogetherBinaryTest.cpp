// The real game binary playing together over loopback: a host and two guests, each its own
// process driven by a replay, paint, tap a door and undo; when it is over the host's slot file
// holds every change and each guest saw the host's level. A guest with a wrong code is refused
// with exit status 2 and one line, and leaves the host's level as it was. A host that starts
// from its pause menu is paced to real time too, so a guest can join it, and so is a guest that
// joins through the menu's join page.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "support/BinaryRun.h"
#include "support/TestHost.h"

namespace {

// A closed wooden door at (3, 3) on grass.
constexpr const char* level = "Farm|Sheep|0Q0Q-10|15|11.0.0,11.1.0,11.2.0,11.3.0,130.3.3,";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game binary in a child process of its own, its output into a file.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::string& output) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            std::vector<char*> argv{const_cast<char*>(TG_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // Probes for hosted games stay on the loopback network.
            ::setenv("TILEGARDEN_DISCOVERY_ADDRESS", testing_support::loopbackBroadcast, 1);
            ::execv(TG_BINARY, argv.data());
            ::_exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && status_ == unknown) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void kill() {
        if (pid_ <= 0 || status_ != unknown) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        status_ = -1;
    }
    // Asks it to quit, as closing its terminal would: it ends through its quit save.
    void quit() {
        if (pid_ > 0 && status_ == unknown) ::kill(pid_, SIGTERM);
    }
    // The exit status, waiting at most `seconds` (then the child is killed: -1).
    int wait(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (status_ == unknown && std::chrono::steady_clock::now() < until) {
            int s = 0;
            if (::waitpid(pid_, &s, WNOHANG) == pid_) status_ = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_ == unknown ? -1 : status_;
    }

private:
    static constexpr int unknown = -1000;
    pid_t pid_ = -1;
    int status_ = unknown;
};

// The port a hosting game's log names, once it does (at most a few seconds).
int portOf(const std::string& log) {
    const std::regex hosting("on port ([0-9]+) with join code");
    for (int i = 0; i < 250; ++i) {
        std::smatch m;
        const std::string text = readAll(log);
        if (std::regex_search(text, m, hosting)) return std::stoi(m[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// A UDP port on loopback that nothing uses at this moment (for a host that --port 0 cannot serve).
int freeUdpPort() {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0;
    ::close(s);
    return bound ? ntohs(a.sin_port) : 0;
}

std::string entries(const std::string& levelText) { return levelText.substr(levelText.rfind('|') + 1); }

// The level a guest's log says it saw last.
std::string lastSeen(const std::string& log) {
    const std::string text = readAll(log);
    const std::string mark = "guest level as last seen:";
    const std::size_t at = text.rfind(mark);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find('\n', at);
    return text.substr(at + mark.size(), end - at - mark.size());
}

// A host plays in real time until the test asks it to quit, once its guests are done: a host
// that ended at a set frame could end before a guest that a loaded machine started late had
// played its part. The frames only bound a test that never asks.
constexpr const char* hostFrames = "36000";

class PlayTogetherBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::makeTempDir();
        for (const char* d : {"host", "ada", "bo"}) std::filesystem::create_directory(dir + "/" + d);
        std::ofstream(dir + "/host/SaveFileSlot0_json.txt") << level;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string replay(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name + ".txt";
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> guestArgs(const std::string& who, int port, const char* code, int frames) {
        std::vector<std::string> a{"--headless",
                                   "--data-dir",
                                   dir + "/" + who,
                                   "--join",
                                   "127.0.0.1:" + std::to_string(port),
                                   "--join-code",
                                   code,
                                   "--player-name",
                                   who,
                                   "--log",
                                   dir + "/" + who + ".log",
                                   "--frames",
                                   std::to_string(frames)};
        return a;
    }
    std::string dir;
};

TEST_F(PlayTogetherBinary, TwoGuestsPaintTapAndUndoAndTheHostsSlotHoldsIt) {
    Child host({"--headless", "--data-dir", dir + "/host", "--scene", "1", "--host", "--port", "0", "--join-code",
                "123456", "--frames", hostFrames, "--log", dir + "/host.log"},
               dir + "/host.out");
    const int port = portOf(dir + "/host.log");
    ASSERT_NE(port, 0) << readAll(dir + "/host.out");

    // Ada paints sand with the twenty-point brush, then water, and undoes the water. Both guests
    // stand two cells right of the host's avatar, at (2, 0), in the middle of their screens.
    std::vector<std::string> ada = guestArgs("ada", port, "123456", 300);
    ada.insert(ada.end(), {"--replay", replay("ada",
                                              "80 click DrawModeToggle\n"
                                              "84 click PaletteSlot1\n"
                                              "88 click BrushSize3\n"
                                              "92 mouse down 270 480\n"
                                              "93 mouse move 334 480\n"
                                              "94 mouse up 334 480\n"
                                              "100 click PaletteSlot2\n"
                                              "104 mouse down 150 420\n"
                                              "105 mouse up 150 420\n"
                                              "140 click UndoButton\n")});
    // Bo taps the door at (3, 3) open, then draws a wall.
    std::vector<std::string> bo = guestArgs("bo", port, "123456", 300);
    bo.insert(bo.end(), {"--replay", replay("bo",
                                            "80 mouse down 318 592\n"
                                            "81 mouse up 318 592\n"
                                            "90 click DrawModeToggle\n"
                                            "94 click PaletteSlot5\n"
                                            "100 mouse down 430 700\n"
                                            "101 mouse move 462 700\n"
                                            "102 mouse up 462 700\n")});
    Child adaRun(ada, dir + "/ada.out"), boRun(bo, dir + "/bo.out");
    EXPECT_EQ(adaRun.wait(30), 0) << readAll(dir + "/ada.out");
    EXPECT_EQ(boRun.wait(30), 0) << readAll(dir + "/bo.out");
    host.quit();
    ASSERT_EQ(host.wait(30), 0) << readAll(dir + "/host.out");

    const std::string saved = entries(readAll(dir + "/host/SaveFileSlot0_json.txt"));
    EXPECT_NE(saved.find("10.2.0,"), std::string::npos) << "Ada's sand: " << saved;
    EXPECT_NE(saved.find("10.4.1,"), std::string::npos) << "Ada's sand dragged on";
    EXPECT_EQ(saved.find("13."), std::string::npos) << "Ada's water is undone";
    EXPECT_NE(saved.find("133.3.3,"), std::string::npos) << "Bo opened the door";
    EXPECT_NE(saved.find(",0."), std::string::npos) << "Bo's wall";
    EXPECT_EQ(entries(lastSeen(dir + "/ada.log")), saved);
    EXPECT_EQ(entries(lastSeen(dir + "/bo.log")), saved);
    // Only the host saved.
    for (const char* who : {"ada", "bo"})
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + who + "/SaveFileSlot0_json.txt")) << who;
}

TEST_F(PlayTogetherBinary, AWrongCodeIsRefusedWithStatusTwoAndChangesNothing) {
    Child host({"--headless", "--data-dir", dir + "/host", "--scene", "1", "--host", "--port", "0", "--join-code",
                "123456", "--frames", hostFrames, "--log", dir + "/host.log"},
               dir + "/host.out");
    const int port = portOf(dir + "/host.log");
    ASSERT_NE(port, 0);
    std::vector<std::string> wrong = guestArgs("ada", port, "654321", 60);
    wrong.insert(wrong.end(), {"--replay", replay("ada", "10 click DrawModeToggle\n")});
    Child guest(wrong, dir + "/ada.out");
    EXPECT_EQ(guest.wait(20), 2);
    const std::string out = readAll(dir + "/ada.out");
    EXPECT_EQ(out, "tilegarden: error: cannot join 127.0.0.1:" + std::to_string(port) + ": the join code is wrong\n");
    host.quit();
    ASSERT_EQ(host.wait(20), 0);
    EXPECT_EQ(entries(readAll(dir + "/host/SaveFileSlot0_json.txt")), entries(level));
    EXPECT_NE(readAll(dir + "/host.log").find("wrong join code"), std::string::npos);
}

// A player's way to host: the pause menu's "Play together", here from a replay. The run is paced
// to real time from then on, as a --host run is, so a guest that joins a moment later finds it
// still there: bounded at 1,200 frames, an unpaced host would be gone in well under a second.
TEST_F(PlayTogetherBinary, HostingFromThePauseMenuPacesTheRunSoAGuestCanJoin) {
    const int freePort = freeUdpPort();
    ASSERT_NE(freePort, 0);
    Child host({"--headless", "--data-dir", dir + "/host", "--scene", "1", "--port", std::to_string(freePort),
                "--join-code", "123456", "--frames", "1200", "--log", dir + "/host.log", "--replay",
                replay("host", "100 click PauseMenuToggle\n110 click PlayTogetherButton\n120 click ResumeButton\n")},
               dir + "/host.out");
    const int port = portOf(dir + "/host.log");
    ASSERT_NE(port, 0) << readAll(dir + "/host.out");
    // Bo taps the door at (3, 3) open.
    std::vector<std::string> bo = guestArgs("bo", port, "123456", 150);
    bo.insert(bo.end(), {"--replay", replay("bo", "80 mouse down 318 592\n81 mouse up 318 592\n")});
    Child boRun(bo, dir + "/bo.out");
    EXPECT_EQ(boRun.wait(30), 0) << readAll(dir + "/bo.out");
    host.quit();
    ASSERT_EQ(host.wait(30), 0) << readAll(dir + "/host.out");
    EXPECT_NE(entries(readAll(dir + "/host/SaveFileSlot0_json.txt")).find("133.3.3,"), std::string::npos)
        << "Bo opened the door";
}

TEST_F(PlayTogetherBinary, AHeadlessReplayJoinsThroughTheMenusPage) {
    // A run that starts on the menu is not paced; once its page joins, it keeps to real time,
    // so its replay meets the host instead of racing past it.
    Child host({"--headless", "--data-dir", dir + "/host", "--scene", "1", "--host", "--port", "0", "--join-code",
                "123456", "--frames", hostFrames, "--log", dir + "/host.log"},
               dir + "/host.out");
    const int port = portOf(dir + "/host.log");
    ASSERT_NE(port, 0);
    const std::string page =
        "5 click JoinGameButton\n"
        "10 click JoinAddressInputField\n"
        "14 type 127.0.0.1:" +
        std::to_string(port) +
        "\n"
        "18 click JoinCodeInputField\n"
        "22 type 123456\n"
        "26 click JoinButton\n"
        "200 quit\n";
    Child ada({"--headless", "--data-dir", dir + "/ada", "--player-name", "ada", "--log", dir + "/ada.log", "--replay",
               replay("ada", page)},
              dir + "/ada.out");
    EXPECT_EQ(ada.wait(30), 0) << readAll(dir + "/ada.out");
    host.quit();
    ASSERT_EQ(host.wait(30), 0) << readAll(dir + "/host.out");
    EXPECT_NE(readAll(dir + "/ada.log").find("joined 127.0.0.1:" + std::to_string(port) + " as player 1"),
              std::string::npos)
        << readAll(dir + "/ada.out");
    EXPECT_EQ(entries(lastSeen(dir + "/ada.log")), entries(level));
}

TEST_F(PlayTogetherBinary, AKilledGuestLeavesTheHostRunningAndAKilledHostItsSlotWhole) {
    // The host saves at frame 500 (after Ada is gone) and is killed before it ends.
    Child host({"--headless", "--data-dir", dir + "/host", "--scene", "1", "--host", "--port", "0", "--join-code",
                "123456", "--frames", "900", "--log", dir + "/host.log", "--replay",
                replay("host", "500 click PauseMenuToggle\n504 click SaveButton\n")},
               dir + "/host.out");
    const int port = portOf(dir + "/host.log");
    ASSERT_NE(port, 0);
    // Ada presses and paints sand along a row, a cell a frame, and is killed halfway.
    std::string stroke = "80 click DrawModeToggle\n84 click PaletteSlot1\n90 mouse down 270 480\n";
    for (int f = 91; f < 400; ++f)
        stroke += std::to_string(f) + " mouse move " + std::to_string(270 + (f - 90) % 8 * 32) + " 480\n";
    std::vector<std::string> ada = guestArgs("ada", port, "123456", 400);
    ada.insert(ada.end(), {"--replay", replay("ada", stroke)});
    std::vector<std::string> bo = guestArgs("bo", port, "123456", 900);
    Child adaRun(ada, dir + "/ada.out"), boRun(bo, dir + "/bo.out");
    // Until the host has some of her stroke.
    for (int i = 0; i < 300 && readAll(dir + "/ada.log").find("Chosen tile is whatever") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    adaRun.kill();
    // The host drops her after its timeout and goes on.
    for (int i = 0; i < 400 && readAll(dir + "/host.log").find("ada left the game") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(readAll(dir + "/host.log").find("ada left the game"), std::string::npos);
    // The save holds Ada's stroke as far as it arrived.
    for (int i = 0;
         i < 400 && readAll(dir + "/host.log").find("saving level name and description") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string saved = entries(readAll(dir + "/host/SaveFileSlot0_json.txt"));
    EXPECT_NE(saved.find("10.2.0,"), std::string::npos) << saved;
    // Now the host dies too, in the middle of its game.
    host.kill();
    // Its slot file is whole: the level it saved.
    const testing_support::BinaryRun check =
        testing_support::runGameBinary({"--check-level", dir + "/host/SaveFileSlot0_json.txt"});
    EXPECT_EQ(check.status, 0);
    // Bo hears the host is gone within a few seconds, and his run ends as it should.
    EXPECT_EQ(boRun.wait(30), 0) << readAll(dir + "/bo.out");
    EXPECT_NE(readAll(dir + "/bo.log").find("The host has left"), std::string::npos);
}

}  // namespace

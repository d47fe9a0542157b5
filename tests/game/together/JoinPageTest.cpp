// The main menu's join page as a player uses it: "Join a game", the host's address and the
// code typed into their fields, "Join". A host that never answers is given up after the time
// the game waits, with the reason on the page, and the page joins afterwards; a wrong code says
// why and the right one opens the host's level; "Back" (or Escape) gives up a join under way.
// A window started with --join opens the page and joins from it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TogetherWorld.h"
#include "engine/input/RawEvent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/together/JoinPage.h"
#include "game/together/OtherPlayers.h"

namespace together_test {
namespace {

using game::together::GuestSession;

// A loopback port with a socket on it that reads nothing: a join sent there hears no answer
// (and no other program can take the port while the test runs).
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            ADD_FAILURE() << "no loopback port for the silent host";
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

class JoinPage : public TogetherWorld {
protected:
    // A player on the main menu who has pressed "Join a game".
    TestHost& onTheJoinPage() {
        guests.push_back(std::make_unique<TestHost>());
        TestHost& g = *guests.back();
        g.load(0);
        frames(2);
        g.click("JoinGameButton");
        EXPECT_TRUE(g.scene().find("JoinGamePanel")->activeInHierarchy());
        return g;
    }

    // A tap on the field, Ctrl+A and the text typed over what was there.
    static void typeInto(TestHost& g, const std::string& field, const std::string& text) {
        g.click(field);
        g.keyDown(engine::Key::Control);
        g.keyDown(engine::Key::A);
        g.frame();
        g.keyUp(engine::Key::A);
        g.keyUp(engine::Key::Control);
        g.frame();
        g.type(text);
        g.frame();
        EXPECT_EQ(g.scene().find(field)->getComponent<engine::ui::InputField>()->text(), text);
    }

    static std::string status(TestHost& g) {
        return g.scene().find("JoinStatusText")->getComponent<engine::ui::Text>()->text;
    }

    std::string hostAddress() const { return "127.0.0.1:" + std::to_string(session->port()); }

    // The guest plays in the host's level: the same tiles, and the host's avatar with its name.
    void expectInTheHostsLevel(TestHost& g) {
        ASSERT_TRUE(until([&] { return g.scene().buildIndex() == game::together::JoinPage::guestSceneIndex; }))
            << status(g);
        ASSERT_TRUE(until([&] { return sameLevel(g); }));
        auto* others = g.scene().findComponent<game::together::OtherPlayers>();
        ASSERT_TRUE(others);
        EXPECT_TRUE(until([&] { return others->nameOf(0) == "Host"; }));
        EXPECT_EQ(session->players(), 2);
    }
};

TEST_F(JoinPage, AHostThatNeverAnswersIsGivenUpAfterTenSecondsAndThePageJoinsAfterwards) {
    SilentPort silent;
    TestHost& g = onTheJoinPage();
    typeInto(g, "JoinAddressInputField", silent.address());
    typeInto(g, "JoinCodeInputField", code);
    g.click("JoinButton");
    const std::string joining = "Joining " + silent.address() + "...";
    EXPECT_EQ(status(g), joining);

    g.wait(GuestSession::answerSeconds - 0.1);
    EXPECT_EQ(status(g), joining) << "given up before the host had its time";
    g.wait(0.2);
    EXPECT_EQ(status(g), "Could not join: no answer from " + silent.address() + " within 10 s");
    EXPECT_TRUE(g.log().contains("could not join: no answer from " + silent.address() + " within 10 s"));
    EXPECT_FALSE(g.rt().runObjects.find<GuestSession>()) << "the failed join is let go";
    EXPECT_EQ(g.scene().buildIndex(), 0);

    // The same page, the host's address typed over the silent one, joins.
    typeInto(g, "JoinAddressInputField", hostAddress());
    g.click("JoinButton");
    expectInTheHostsLevel(g);
}

TEST_F(JoinPage, AWrongCodeSaysWhyAndTheRightOneOpensTheHostsLevel) {
    TestHost& g = onTheJoinPage();
    typeInto(g, "JoinAddressInputField", hostAddress());
    typeInto(g, "JoinCodeInputField", "111111");
    g.click("JoinButton");
    ASSERT_TRUE(until([&] { return status(g) == "Could not join: the join code is wrong"; })) << status(g);
    EXPECT_EQ(g.scene().buildIndex(), 0);
    EXPECT_EQ(session->players(), 1);

    typeInto(g, "JoinCodeInputField", code);
    g.click("JoinButton");
    expectInTheHostsLevel(g);
}

TEST_F(JoinPage, AWindowStartedWithJoinOpensThePageAndJoinsFromIt) {
    // What --join, --join-code and --player-name leave for a run in a window.
    guests.push_back(std::make_unique<TestHost>());
    TestHost& g = *guests.back();
    g.rt().settings["joinAddress"] = hostAddress();
    g.rt().settings["joinCode"] = code;
    g.rt().settings["playerName"] = "Ada";
    g.load(0);
    frames(2);
    EXPECT_TRUE(g.scene().find("JoinGamePanel")->activeInHierarchy());
    EXPECT_EQ(g.scene().find("JoinAddressInputField")->getComponent<engine::ui::InputField>()->text(), hostAddress());
    expectInTheHostsLevel(g);
    EXPECT_TRUE(host.log().contains("Ada joined from 127.0.0.1 as player 1"));
}

TEST_F(JoinPage, BackOrEscapeGivesUpAJoinUnderWay) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Back");
        TestHost& g = onTheJoinPage();
        typeInto(g, "JoinAddressInputField", hostAddress());
        typeInto(g, "JoinCodeInputField", code);
        g.click("JoinButton");
        // Only the guest's frames have run: the host has not let it in yet.
        if (escape) {
            g.key(engine::Key::Escape);
            g.frame(2);
        } else {
            g.click("JoinBackButton");
        }
        EXPECT_FALSE(g.scene().find("JoinGamePanel")->activeInHierarchy());
        EXPECT_FALSE(g.rt().runObjects.find<GuestSession>());
        frames(120);
        EXPECT_EQ(g.scene().buildIndex(), 0) << "pulled into the game after giving it up";
        EXPECT_EQ(session->players(), 1);
        g.click("JoinGameButton");
        EXPECT_EQ(status(g), "") << "the page opens fresh";
    }
}

}  // namespace
}  // namespace together_test

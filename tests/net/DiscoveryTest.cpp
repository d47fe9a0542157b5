// Finding hosted games on the loopback network: a probe to 127.255.255.255 reaches every
// host's responder on the port, each answers with its level, and only well-formed probes of
// the full size are answered.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "net/Discovery.h"
#include "net/HostAddress.h"

namespace {

// Answers and collects for up to a second, until `games` games are listed.
void exchange(std::vector<net::DiscoveryResponder*> responders, const std::vector<net::DiscoveryAnswer>& answers,
              net::DiscoverySeeker& seeker, std::size_t games) {
    const auto t0 = std::chrono::steady_clock::now();
    // A hundred rounds of 10 ms make up the second. Running out of rounds is not a failure here;
    // the caller checks the number of games itself.
    for (int round = 0; round < 100 && seeker.games().size() < games; ++round) {
        // Probes again about every 200 ms, starting with round 0, because a UDP datagram may be
        // lost.
        if (round % 20 == 0) {
            // A failed assertion returns from this helper only, and the calling test goes on to
            // its own checks.
            ASSERT_TRUE(seeker.probe());
        }
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Responder i sends answer i, so answers must be at least as long as responders.
        for (std::size_t i = 0; i < responders.size(); ++i) responders[i]->answer(answers[i], now);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seeker.collect(now);
    }
}

TEST(Discovery, AProbeFindsEveryGameOnThePort) {
    std::string error;
    // Port 0 lets the system choose a free port, which port() then reports. The second responder
    // and the seeker have to use that same number.
    auto first = net::DiscoveryResponder::open(0, error);
    ASSERT_TRUE(first) << error;
    const std::uint16_t port = first->port();
    auto second = net::DiscoveryResponder::open(port, error);
    ASSERT_TRUE(second) << "two games on one machine share the port: " << error;
    auto seeker = net::DiscoverySeeker::open("127.255.255.255", port, error);
    ASSERT_TRUE(seeker) << error;
    exchange({first.get(), second.get()}, {{5000, 2, 8, "Orchard"}, {5001, 1, 8, "Lake house"}}, *seeker, 2);
    ASSERT_EQ(seeker->games().size(), 2u);
    // The answers may arrive in either order, so names are compared as a set and the game port is
    // looked up by level name.
    std::set<std::string> names;
    for (const net::DiscoveredGame& g : seeker->games()) {
        names.insert(g.levelName);
        EXPECT_EQ(g.host.ipText(), "127.0.0.1");
        EXPECT_EQ(g.host.port, g.levelName == "Orchard" ? 5000 : 5001);
        EXPECT_EQ(g.maxPlayers, 8);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Orchard", "Lake house"}));
}

TEST(Discovery, OnlyFullSizedProbesOfThisGameAreAnswered) {
    std::string error;
    auto responder = net::DiscoveryResponder::open(0, error);
    ASSERT_TRUE(responder);
    // Non-blocking, so recv() returns at once when nothing has come and the loop below can keep
    // count of its tries.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(responder->port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::array<std::uint8_t, 8> nonce{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint8_t> good = net::probePacket(nonce);
    // The first 20 bytes of a valid probe: the right beginning, but not the full size.
    std::vector<std::uint8_t> shortProbe(good.begin(), good.begin() + 20);
    std::vector<std::uint8_t> otherGame = good;
    otherGame[0] = 'X';
    for (const auto* p : {&shortProbe, &otherGame, &good})
        ::sendto(s, p->data(), p->size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    std::vector<std::vector<std::uint8_t>> answers;
    for (int i = 0; i < 50 && answers.empty(); ++i) {
        // The name has 100 letters, more than an answer carries, so it must come back cut to
        // maxAnsweredNameBytes. That limit keeps the answer no larger than the probe.
        responder->answer({6000, 1, 8, std::string(100, 'n')}, 0);
        std::uint8_t buf[512];
        const ssize_t n = ::recv(s, buf, sizeof buf, 0);
        if (n > 0) answers.emplace_back(buf, buf + n);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(s);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_LE(answers[0].size(), net::probeBytes) << "an answer larger than its probe";
    // The nonce ties an answer to the probe that asked for it: the same bytes read with another
    // nonce give nothing.
    const std::optional<net::DiscoveryAnswer> a = net::readAnswer(answers[0], nonce);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->levelName, std::string(net::maxAnsweredNameBytes, 'n'));
    EXPECT_FALSE(net::readAnswer(answers[0], {9, 9, 9, 9, 9, 9, 9, 9})) << "an answer to someone else's probe";
}

TEST(HostAndPort, TypedAddresses) {
    // A missing port takes the default, 47290, but a colon with nothing after it is refused. Ports
    // must lie in 1 to 65535, so 0 and 65536 both fail. Spaces around the text are dropped, while
    // one inside it is an error.
    const struct {
        const char* text;
        std::optional<net::HostAndPort> parsed;
    } cases[] = {
        {"192.168.1.20", net::HostAndPort{"192.168.1.20", 47290}},
        {" 192.168.1.20:5000 ", net::HostAndPort{"192.168.1.20", 5000}},
        {"garden-pc.local:47290", net::HostAndPort{"garden-pc.local", 47290}},
        {"", std::nullopt},
        {":5000", std::nullopt},
        {"10.0.0.1:", std::nullopt},
        {"10.0.0.1:0", std::nullopt},
        {"10.0.0.1:65536", std::nullopt},
        {"10.0.0.1:50x", std::nullopt},
        {"a b", std::nullopt},
        {"host/../x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(net::parseHostAndPort(c.text, 47290), c.parsed) << c.text;
}

TEST(HostAndPort, LocalAddressesPutLoopbackLast) {
    const std::vector<std::string> addresses = net::localAddresses();
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.back().rfind("127.", 0), 0u) << addresses.back();
}

}  // namespace

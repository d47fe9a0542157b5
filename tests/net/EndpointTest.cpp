// A host and a guest end over loopback: they connect, packets go both ways on both channels,
// a goodbye carries its reason, and the host turns away what is not a guest of this game or
// sends more than it takes. Every wait is bounded.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "net/Endpoint.h"

namespace {

using net::NetEvent;

// Polls `end` until `found` says so for one of its events, at most `seconds`.
std::optional<NetEvent> waitFor(net::Endpoint& end, const std::function<bool(const NetEvent&)>& found,
                                double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        for (NetEvent& e : end.poll())
            if (found(e)) return std::move(e);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}
auto ofType(NetEvent::Type t) {
    return [t](const NetEvent& e) { return e.type == t; };
}

std::unique_ptr<net::Endpoint> host(net::EndpointOptions o = {}) {
    o.bindAddress = "127.0.0.1";
    o.peers = 4;
    std::string error;
    auto h = net::Endpoint::listen(o, error);
    EXPECT_TRUE(h) << error;
    return h;
}

std::unique_ptr<net::Endpoint> guestOf(const net::Endpoint& h, std::string from = "127.0.0.1") {
    net::EndpointOptions o;
    o.bindAddress = std::move(from);
    std::string error;
    auto g = net::Endpoint::connect("127.0.0.1", h.port(), o, error);
    EXPECT_TRUE(g) << error;
    return g;
}

TEST(Endpoint, PacketsGoBothWaysOnBothChannels) {
    auto h = host();
    ASSERT_TRUE(h);
    EXPECT_NE(h->port(), 0) << "port 0 takes a free port";
    auto g = guestOf(*h, "127.0.0.3");
    std::optional<NetEvent> came = waitFor(*h, ofType(NetEvent::Type::connected));
    ASSERT_TRUE(came);
    EXPECT_EQ(came->address.ipText(), "127.0.0.3");
    ASSERT_TRUE(waitFor(*g, ofType(NetEvent::Type::connected)));

    g->send(1, net::Channel::ordered, {1, 2, 3});
    g->send(1, net::Channel::positions, {4});
    int got = 0;
    waitFor(*h, [&](const NetEvent& e) {
        if (e.type != NetEvent::Type::received) return false;
        EXPECT_EQ(e.peer, came->peer);
        if (e.channel == net::Channel::ordered) {
            EXPECT_EQ(e.data, (std::vector<std::uint8_t>{1, 2, 3}));
        } else {
            EXPECT_EQ(e.data, (std::vector<std::uint8_t>{4}));
        }
        return ++got == 2;
    });
    EXPECT_EQ(got, 2);

    // A level's worth of ordered packets arrives whole and in order.
    constexpr int pieces = 40;
    for (int i = 0; i < pieces; ++i) h->send(came->peer, net::Channel::ordered, std::vector<std::uint8_t>(10000, i));
    std::vector<std::vector<std::uint8_t>> order;
    waitFor(*g, [&](const NetEvent& e) {
        if (e.type == NetEvent::Type::received) order.push_back(e.data);
        return order.size() == pieces;
    });
    ASSERT_EQ(order.size(), std::size_t{pieces});
    for (int i = 0; i < pieces; ++i) EXPECT_EQ(order[i], std::vector<std::uint8_t>(10000, i)) << i;
    // The counts are the network thread's, brought up to date after each of its rounds.
    for (int i = 0; i < 100 && h->bytesSent() <= pieces * 10000u; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(h->bytesSent(), pieces * 10000u);
}

TEST(Endpoint, AGoodbyeCarriesItsReasonAndClosingTellsEveryPeer) {
    auto h = host();
    auto a = guestOf(*h), b = guestOf(*h);
    // The host knows each guest by the port it sends from.
    std::uint32_t peerOfA = 0;
    int connected = 0;
    waitFor(*h, [&](const NetEvent& e) {
        if (e.type != NetEvent::Type::connected) return false;
        if (e.address.port == a->port()) peerOfA = e.peer;
        return ++connected == 2;
    });
    ASSERT_NE(peerOfA, 0u);
    ASSERT_TRUE(waitFor(*a, ofType(NetEvent::Type::connected)));
    ASSERT_TRUE(waitFor(*b, ofType(NetEvent::Type::connected)));
    // The last packet before the goodbye still arrives.
    h->send(peerOfA, net::Channel::ordered, {7});
    h->disconnect(peerOfA, 2);
    bool sawPacket = false;
    std::optional<NetEvent> left = waitFor(*a, [&](const NetEvent& e) {
        sawPacket |= e.type == NetEvent::Type::received && e.data == std::vector<std::uint8_t>{7};
        return e.type == NetEvent::Type::disconnected;
    });
    ASSERT_TRUE(left);
    EXPECT_TRUE(sawPacket);
    EXPECT_EQ(left->reason, 2u);

    h->setCloseReason(1);
    h.reset();
    std::optional<NetEvent> closed = waitFor(*b, ofType(NetEvent::Type::disconnected));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->reason, 1u);
}

TEST(Endpoint, NoAnswerEndsTheConnectingInTime) {
    // Nothing listens on the port of an end just closed.
    std::uint16_t port;
    {
        auto h = host();
        port = h->port();
    }
    net::EndpointOptions o;
    o.bindAddress = "127.0.0.1";
    o.connectSeconds = 0.6;
    std::string error;
    auto g = net::Endpoint::connect("127.0.0.1", port, o, error);
    ASSERT_TRUE(g);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor(*g, ofType(NetEvent::Type::disconnected), 5));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 3);
}

TEST(Endpoint, StrangersAndOversizedPacketsAreTurnedAway) {
    net::EndpointOptions o;
    o.maxPacketBytes = 1000;
    auto h = host(o);
    // A plain ENet client without the game's mark.
    enet_initialize();
    ENetHost* stranger = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_TRUE(stranger);
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = h->port();
    ENetPeer* peer = enet_host_connect(stranger, &to, 2, 0x1234);
    ASSERT_TRUE(peer);
    for (int i = 0; i < 100; ++i) {
        ENetEvent e;
        enet_host_service(stranger, &e, 5);
    }
    EXPECT_FALSE(waitFor(*h, ofType(NetEvent::Type::connected), 0.3)) << "the host heard of the stranger";
    enet_host_destroy(stranger);

    auto g = guestOf(*h);
    ASSERT_TRUE(waitFor(*h, ofType(NetEvent::Type::connected)));
    ASSERT_TRUE(waitFor(*g, ofType(NetEvent::Type::connected)));
    g->send(1, net::Channel::ordered, std::vector<std::uint8_t>(5000, 1));
    g->send(1, net::Channel::ordered, {5});
    std::vector<std::size_t> sizes;
    waitFor(
        *h,
        [&](const NetEvent& e) {
            if (e.type == NetEvent::Type::received) sizes.push_back(e.data.size());
            return false;
        },
        0.5);
    for (std::size_t s : sizes) EXPECT_LE(s, 1000u) << "a packet past the host's limit reached the game";
}

}  // namespace

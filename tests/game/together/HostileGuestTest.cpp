// A hostile client against a hosting level: random packets, crafted messages no guest's game
// makes, messages before it has proven the code, and a flood of valid stamps. The host keeps
// running, never writes a cell beyond the level's reach (nor one a painter would not), and
// holds the flood to its rates, warning the sender.
#include <gtest/gtest.h>

#include <random>

#include "TogetherWorld.h"
#include "game/together/OtherPlayers.h"
#include "game/world/LevelReach.h"
#include "game/world/TileLayer.h"
#include "game/world/WorldBounds.h"
#include "net/Endpoint.h"

namespace together_test {
namespace {

using namespace net;

class HostileGuest : public TogetherWorld {
protected:
    // A raw ENet client of this game's transport, with no game behind it.
    void connect(bool prove) {
        EndpointOptions o;
        o.bindAddress = "127.0.0.90";
        std::string error;
        raw = Endpoint::connect("127.0.0.1", session->port(), o, error);
        ASSERT_TRUE(raw) << error;
        ASSERT_TRUE(until([&] { return take([](const NetEvent& e) { return e.type == NetEvent::Type::connected; }); }));
        if (!prove) return;
        send(Hello{protocolVersion, std::string(3000, 'x') + "\x01|\xff", {1, 2, 3}});
        std::optional<Nonce> challenge;
        ASSERT_TRUE(until([&] {
            return take([&](const NetEvent& e) {
                if (e.type != NetEvent::Type::received) return false;
                auto m = readHostMessage(e.data);
                if (auto* c = m ? std::get_if<Challenge>(&*m) : nullptr) challenge = c->nonce;
                return challenge.has_value();
            });
        }));
        const Nonce mine = *newNonce();
        send(Proof{mine, joinProof(code, *challenge, mine)});
        ASSERT_TRUE(until([&] { return session->players() == 2; }));
    }
    void send(const GuestMessage& m) { raw->send(1, channelOf(m), encode(m)); }
    void sendBytes(std::vector<std::uint8_t> b) { raw->send(1, Channel::ordered, std::move(b)); }
    // Keeps what arrived; whether one of the events said so.
    bool take(const std::function<bool(const NetEvent&)>& found) {
        bool any = false;
        for (NetEvent& e : raw->poll()) {
            if (e.type == NetEvent::Type::received)
                if (auto m = readHostMessage(e.data); m && std::holds_alternative<Warning>(*m)) warned = true;
            any |= found(e);
        }
        return any;
    }
    // Every cell of every layer lies within the world (all a painter ever paints) or holds
    // what the level held.
    void expectNothingBeyondTheWorld() {
        for (engine::CellLayer* l : host.scene().findComponent<game::LevelDataManager>()->layers()) {
            const engine::CellBounds b = l->cellBounds();
            if (b.empty) continue;
            EXPECT_GE(b.min.x, game::worldMin);
            EXPECT_GE(b.min.y, game::worldMin);
            EXPECT_LE(b.max.x, game::worldMax);
            EXPECT_LE(b.max.y, game::worldMax);
        }
    }

    std::unique_ptr<Endpoint> raw;
    bool warned = false;
};

TEST_F(HostileGuest, NothingBeforeTheCodeIsProvenReachesTheLevel) {
    connect(/*prove=*/false);
    const std::string before = entriesOf(host);
    send(Stamp{1, 1, 1, 10, {{0, 0}}});
    send(CellWrites{1, {{0, 10, 1, 1}}});
    send(Tap{{3, 3}});
    send(Hello{protocolVersion, "late", {}});
    send(Stamp{1, 1, 1, 10, {{0, 0}}});
    frames(30);
    EXPECT_EQ(entriesOf(host), before);
    EXPECT_EQ(session->players(), 1);
}

TEST_F(HostileGuest, RandomAndCraftedMessagesChangeNothingAPainterWouldNot) {
    connect(/*prove=*/true);
    const std::string before = entriesOf(host);
    std::mt19937 random(2028);
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> junk(1 + random() % 200);
        for (auto& b : junk) b = static_cast<std::uint8_t>(random());
        // Now and then a real kind byte, so the reader gets past the first field.
        if (i % 3 == 0) junk[0] = static_cast<std::uint8_t>(1 + random() % 11);
        sendBytes(std::move(junk));
    }
    const std::vector<GuestMessage> crafted = {
        Stamp{2, 9, 1, 10, {{0, 0}}},                   // no such placement group
        Stamp{2, 1, 9, 10, {{0, 0}}},                   // no such brush
        Stamp{2, 1, 1, 999, {{0, 0}}},                  // no such tile
        Stamp{2, 1, 1, 0, {{0, 0}}},                    // a wall offered as ground
        Stamp{2, 2, 1, 10, {{0, 0}}},                   // sand offered as a wall
        Stamp{2, 1, 3, 10, {{5000, 5000}, {-101, 0}}},  // presses outside the world
        CellWrites{3, {{0, 10, 100000, 0}}},            // beyond the reach
        CellWrites{3, {{9, 10, 0, 0}}},                 // no such layer
        CellWrites{3, {{5, 10, 0, 0}}},                 // sand on the collider layer
        Tap{{INT32_MAX, INT32_MIN}},
        Harvest{{600, 0}},
        Position{1e30f, -1e30f},
        Undo{},  // nothing of its own to undo
        Redo{},
    };
    for (const GuestMessage& m : crafted) send(m);
    frames(60);
    EXPECT_EQ(entriesOf(host), before) << "a message no game makes changed the level";
    expectNothingBeyondTheWorld();
    EXPECT_EQ(session->players(), 2) << "the host is still serving the stranger";
    // The avatar of the stranger stands within the reach however far it said it went.
    auto* others = host.scene().findComponent<game::together::OtherPlayers>();
    ASSERT_TRUE(others && others->avatarOf(1));
    EXPECT_LE(std::abs(others->avatarOf(1)->position().x), float(game::levelReach));
    // Its name is cut and cleaned as a level's text.
    EXPECT_LE(others->nameOf(1).size(), 1000u);
    EXPECT_EQ(others->nameOf(1).find('|'), std::string::npos);
}

TEST_F(HostileGuest, AFloodOfValidStampsIsHeldToTheRatesAndWarned) {
    connect(/*prove=*/true);
    // Far more twenty-point stamps at once than the cell rate's burst (45,000 cells) allows.
    constexpr int stamps = 4000;
    for (int i = 0; i < stamps; ++i)
        send(Stamp{static_cast<std::uint32_t>(i), 1, 3, i % 2 ? 10 : 11, {{-90 + i % 180, -90 + (i / 180) % 180}}});
    ASSERT_TRUE(until(
        [&] {
            take([](const NetEvent&) { return false; });
            return warned;
        },
        900));
    const auto lines = host.log().texts(engine::LogLevel::Warning);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find(" sends faster than the host takes: dropped ") != std::string::npos;
    }));
    expectNothingBeyondTheWorld();
    EXPECT_EQ(session->players(), 2);
    // The host still plays: its own frames go on and a fresh guest joins.
    TestHost& late = join("Late");
    EXPECT_TRUE(until([&] { return sameLevel(late); }));
}

}  // namespace
}  // namespace together_test

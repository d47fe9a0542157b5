// Hosting a single-player level for guests on the local network. The host's level is the
// level: it alone saves, to its slot, as it always does. A guest proves it knows the join code
// (see net/JoinProof.h), receives the whole level and from then on sends what its player does:
// the stamps of its strokes, cell writes, taps, harvests, undos and where its avatar stands.
// The host applies each with the game's own painting and tap rules (each guest has a painter
// and an undo history of its own here, so an undo takes back only that guest's strokes) and,
// once a frame after every component has run, sends every cell that changed to everyone,
// then tells each guest how far it has handled its messages.
//
// The host trusts nothing a guest sends: see TogetherRules.h for what it takes and how fast.
// Five wrong codes from one address refuse it for a minute; a guest that says nothing for
// `timeoutSeconds` is dropped, and one that has not joined within `handshakeSeconds` too.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/together/LayerChangeFeed.h"
#include "game/together/TogetherRules.h"
#include "game/world/LevelLayers.h"
#include "net/AddressBans.h"
#include "net/Discovery.h"
#include "net/Endpoint.h"

namespace engine {
class Grid;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

class CreateTilesScript;
class InteractWithTilemapScript;
class LevelDataManager;
class StrokeHistory;

namespace together {

class OtherPlayers;

struct HostSettings {
    std::uint16_t port = net::defaultGamePort;  // 0: any free port
    std::string code;                           // empty: a new random one
    std::string playerName = "Host";
    std::uint16_t discoveryPort = net::defaultDiscoveryPort;
};

class HostSession : public engine::Component {
public:
    static constexpr double handshakeSeconds = 10;
    static constexpr double timeoutSeconds = 5;
    // What guests hear when the host leaves (ENet's goodbye carries it too).
    static constexpr std::uint32_t hostLeftReason = 1;

    // Scene wiring.
    LevelDataManager* levelData = nullptr;
    LevelLayers layers{};
    engine::Grid* grid = nullptr;
    engine::SceneObject* hostAvatar = nullptr;
    // The host's own undo history: each guest's history shares its order, so an undo on any
    // device never brings back what another player took back.
    StrokeHistory* hostHistory = nullptr;
    OtherPlayers* others = nullptr;
    // Shown while hosting: where to join and the code; hidden otherwise.
    engine::ui::Text* infoLabel = nullptr;
    engine::SceneObject* playTogetherButton = nullptr;
    engine::SceneObject* stopHostingButton = nullptr;

    // The pause menu's "Play together": hosts with the run's settings ("port", "joinCode",
    // "playerName" from the command line) or the defaults.
    void PlayTogetherButton();
    void StopHostingButton();

    // False (the reason logged and shown) when the port cannot be had, or when the level
    // cannot be saved (its slot open in another game, its slot file unreadable).
    bool startHosting(const HostSettings& settings);
    // Tells every guest the host has left, then closes.
    void stopHosting();
    bool hosting() const { return endpoint_ != nullptr; }
    std::uint16_t port() const { return endpoint_ ? endpoint_->port() : 0; }
    const std::string& code() const { return code_; }
    // The host and the guests in the game.
    int players() const;
    // Whether a guest's stroke has begun here and not yet ended: strokes that overlap in time
    // are ordered by their ends.
    bool guestStrokeOpen() const;
    // Bytes sent to guests, for the wire's figures.
    const net::Endpoint* endpoint() const { return endpoint_.get(); }

    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

private:
    // Why this level saves nothing (empty when it saves).
    std::string whyNotSaved() const;
    struct Guest {
        std::uint32_t peer = 0;
        net::PeerAddress address;
        enum class State { hello, proof, playing } state = State::hello;
        double since = 0;
        net::Nonce challenge{};
        std::uint8_t id = 0;
        std::string name;
        net::Rgb colour;
        // Ordered messages taken from the guest, and how many of them it was told of.
        std::uint32_t received = 0, acked = 0;
        int undoSteps = -1, redoSteps = -1;
        engine::SceneObject* tools = nullptr;
        CreateTilesScript* painter = nullptr;
        StrokeHistory* history = nullptr;
        std::uint32_t stroke = 0;
        bool strokeOpen = false, strokeFilled = false;
        GuestRates rates;
        int dropped = 0;
        double warnedAt = -1e9;
        engine::Vec2 position{};
        bool placed = false;
    };

    double now() const;
    Guest* guestOf(std::uint32_t peer);
    void onConnected(const net::NetEvent& e);
    void onPacket(Guest& g, const net::NetEvent& e);
    void onLeft(std::uint32_t peer);
    void refuse(Guest& g, net::Refused why);
    void admit(Guest& g);
    void play(Guest& g, const net::GuestMessage& m);
    void applyStamp(Guest& g, const net::Stamp& s);
    void applyWrites(Guest& g, const net::CellWrites& w);
    void openStroke(Guest& g, std::uint32_t stroke);
    void drop(Guest& g, int count = 1);
    void send(const Guest& g, const net::HostMessage& m);
    void sendToPlaying(const net::HostMessage& m);
    std::vector<std::uint32_t> playingPeers() const;
    void sendPlayers();
    void sendLevel(const Guest& g);
    void endGuest(Guest& g);
    engine::Routine afterEveryFrame();
    void flush();
    void showInfo();

    std::unique_ptr<net::Endpoint> endpoint_;
    std::unique_ptr<net::DiscoveryResponder> discovery_;
    std::unique_ptr<LayerChangeFeed> feed_;
    InteractWithTilemapScript* taps_ = nullptr;
    std::vector<Guest> guests_;
    net::AddressBans bans_;
    std::string code_, name_;
    std::vector<std::string> addresses_;
    std::string levelName_, levelDescription_;
    std::vector<net::CellValue> changes_;
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    std::uint64_t frames_ = 0;
    bool routineStarted_ = false;
};

}  // namespace together
}  // namespace game

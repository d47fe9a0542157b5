// A guest's part of a game played together, from the join page (or --join) to the end: it
// connects, proves it knows the code, takes the whole level and then carries the game's
// messages both ways. It lives as long as the run's game together, across the menu and the
// level scene (see engine/scene/RunObjects.h), and never touches a file: what comes from the
// host reaches this player's slots only through "Keep a copy", into the slot they choose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/Endpoint.h"
#include "net/Messages.h"

namespace game::together {

struct JoinTarget {
    std::string host;
    std::uint16_t port = 0;
    std::string code;
    std::string playerName = "Guest";
    net::Rgb colour;
    std::string bindAddress;  // where to send from; empty: any
};

class GuestSession {
public:
    // A guest that hears nothing from the host for this long gives up.
    static constexpr double answerSeconds = 10;
    static constexpr double timeoutSeconds = 5;

    enum class State { connecting, proving, loading, playing, ended };

    // Starts joining; null (with `error`) when no socket can be had.
    static std::unique_ptr<GuestSession> join(const JoinTarget& target, std::string& error);
    ~GuestSession();

    // Takes what arrived and moves the join on; `now` in seconds of real time.
    void pump(double now);
    State state() const { return state_; }
    bool playing() const { return state_ == State::playing; }
    bool ended() const { return state_ == State::ended; }
    // Why the game ended or the join failed, as a player reads it.
    const std::string& endReason() const { return endReason_; }
    // The game had begun and the host left it (stopped hosting, quit or could not be heard).
    bool hostLeft() const { return hostLeft_; }

    const JoinTarget& target() const { return target_; }
    std::uint8_t playerId() const { return playerId_; }
    // The level as the host sent it when this guest joined.
    const std::string& levelText() const { return levelText_; }
    // What arrived after the level, in order, for the level scene to apply.
    std::vector<net::HostMessage> takeMessages();

    void send(const net::GuestMessage& message);
    // Ordered messages sent so far (the host counts them the same way).
    std::uint32_t sent() const { return sent_; }
    // Leaves the game, telling the host.
    void leave();
    // The guest's end of the wire (null once the game ended), for its figures.
    const net::Endpoint* endpoint() const { return endpoint_.get(); }

    // The level as this player last saw it (for "Keep a copy"), kept by the level scene.
    std::string lastSeenLevel;

private:
    explicit GuestSession(JoinTarget target) : target_(std::move(target)) {}
    void end(std::string reason);
    void take(const net::HostMessage& m);

    JoinTarget target_;
    std::unique_ptr<net::Endpoint> endpoint_;
    State state_ = State::connecting;
    std::string endReason_;
    bool hostLeft_ = false;
    bool connected_ = false;
    double startedAt_ = -1;
    std::uint8_t playerId_ = 0;
    std::uint32_t levelTextBytes_ = 0, compressedBytes_ = 0;
    std::vector<std::uint8_t> compressed_;
    std::string levelText_;
    std::vector<net::HostMessage> messages_;
    std::uint32_t sent_ = 0;
};

}  // namespace game::together

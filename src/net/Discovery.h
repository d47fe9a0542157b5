// Finding the games hosted on the local network: a guest's join page sends a small probe to
// the network's broadcast address now and then, and every host that hears it answers with its
// level's name, its port and how many play. A probe is never smaller than an answer, and a
// host answers at most `answersPerSecond` probes, so no one can use it to flood another.
//
// Where probes go is the caller's: the game sends them to 255.255.255.255, tests to the
// loopback network's 127.255.255.255.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/Endpoint.h"
#include "net/RateLimit.h"

namespace net {

inline constexpr std::uint16_t defaultGamePort = 47290;
inline constexpr std::uint16_t defaultDiscoveryPort = 47291;
inline constexpr const char* defaultDiscoveryAddress = "255.255.255.255";
inline constexpr std::size_t probeBytes = 64;
// Of a level's name, in bytes: what a list entry shows.
inline constexpr std::size_t maxAnsweredNameBytes = 40;

struct DiscoveredGame {
    PeerAddress host;  // the address the answer came from, with the game's port
    std::string levelName;
    int players = 0;
    int maxPlayers = 0;
    double lastHeard = 0;
    friend bool operator==(const DiscoveredGame& a, const DiscoveredGame& b) {
        return a.host.ip == b.host.ip && a.host.port == b.host.port && a.levelName == b.levelName &&
               a.players == b.players && a.maxPlayers == b.maxPlayers;
    }
};

// What a host's answer says, and how a probe and an answer look on the wire.
struct DiscoveryAnswer {
    std::uint16_t gamePort = 0;
    int players = 0, maxPlayers = 0;
    std::string levelName;
};
std::vector<std::uint8_t> probePacket(const std::array<std::uint8_t, 8>& nonce);
std::optional<std::array<std::uint8_t, 8>> readProbe(std::span<const std::uint8_t> packet);
std::vector<std::uint8_t> answerPacket(const std::array<std::uint8_t, 8>& nonce, const DiscoveryAnswer& answer);
std::optional<DiscoveryAnswer> readAnswer(std::span<const std::uint8_t> packet,
                                          const std::array<std::uint8_t, 8>& nonce);

// The host's side: answers the probes that reached its discovery port.
class DiscoveryResponder {
public:
    static constexpr double answersPerSecond = 20;

    // Null (with `error`) when the port cannot be listened on.
    static std::unique_ptr<DiscoveryResponder> open(std::uint16_t port, std::string& error);
    ~DiscoveryResponder();

    // Answers the probes waiting (at most a few a call); `now` in seconds.
    void answer(const DiscoveryAnswer& what, double now);
    // The port it listens on (the one asked for, or the one given for 0).
    std::uint16_t port() const;

private:
    explicit DiscoveryResponder(int socket) : socket_(socket) {}
    int socket_;
    TokenBucket answers_{answersPerSecond, answersPerSecond};
};

// The guest's side: sends probes and keeps what answered.
class DiscoverySeeker {
public:
    // Games not heard from for this long leave the list.
    static constexpr double forgetSeconds = 3.5;

    static std::unique_ptr<DiscoverySeeker> open(const std::string& destination, std::uint16_t port,
                                                 std::string& error);
    ~DiscoverySeeker();

    // Sends one probe; false when it could not be sent.
    bool probe();
    // Takes the answers waiting; `now` in seconds.
    void collect(double now);
    const std::vector<DiscoveredGame>& games() const { return games_; }

private:
    DiscoverySeeker(int socket, std::uint32_t destination, std::uint16_t port);
    int socket_;
    std::uint32_t destination_;
    std::uint16_t port_;
    std::array<std::uint8_t, 8> nonce_{};
    std::vector<DiscoveredGame> games_;
};

}  // namespace net

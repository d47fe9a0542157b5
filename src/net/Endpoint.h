// One end of a game played together, over ENet: a host that listens for guests, or a guest
// that connects to a host. ENet runs on a thread of its own, so packets go out and come in at
// once whatever the frame is doing (a join's level arrives at network speed, not a piece a
// frame); the game's thread hands packets over with send() and takes what arrived with poll().
// No ENet call happens on any other thread.
//
// What the host is asked to take is bounded before the game sees it: packets larger than
// `maxPacketBytes` are refused by ENet itself, a peer whose packets pile up unread beyond
// `maxQueuedBytes` loses the newer ones (counted in droppedPackets), and a connection that
// does not carry this game's mark is turned away at once. A peer that stops answering is
// dropped after `timeoutSeconds`.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/Messages.h"

namespace net {

// An IPv4 address and port; `ip` in host order.
struct PeerAddress {
    std::uint32_t ip = 0;
    std::uint16_t port = 0;
    std::string ipText() const;
    std::string text() const;  // "a.b.c.d:port"
};

// What happened at the other end since the last poll.
struct NetEvent {
    enum class Type {
        connected,     // a guest came (host), or the host answered (guest)
        received,      // a packet
        disconnected,  // the peer left, timed out or was never reached
    };
    Type type = Type::received;
    std::uint32_t peer = 0;
    Channel channel = Channel::ordered;
    std::vector<std::uint8_t> data;
    PeerAddress address;
    std::uint32_t reason = 0;  // disconnected: what the other end gave, 0 when it said nothing
};

struct EndpointOptions {
    std::string bindAddress;  // an IPv4 address to listen on or send from; empty: any
    std::uint16_t port = 0;   // listening: 0 takes any free port
    int peers = 1;
    std::size_t maxPacketBytes = net::maxPacketBytes;
    std::size_t maxQueuedBytes = std::size_t{1} << 20;
    double timeoutSeconds = 5;
    double connectSeconds = 10;  // a guest waits this long for the host's answer
};

class Endpoint {
public:
    // Listens on bindAddress:port for up to `peers` connections; null (with `error`) when the
    // port cannot be had.
    static std::unique_ptr<Endpoint> listen(const EndpointOptions& options, std::string& error);
    // Starts connecting to host:port (a name is looked up on the network thread); the answer
    // comes as a connected or disconnected event. Null when no socket could be made.
    static std::unique_ptr<Endpoint> connect(const std::string& host, std::uint16_t port,
                                             const EndpointOptions& options, std::string& error);

    // Says goodbye to every peer (after what was already sent), waiting at most a moment.
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    using Packet = std::shared_ptr<const std::vector<std::uint8_t>>;
    void send(std::uint32_t peer, Channel channel, std::vector<std::uint8_t> bytes);
    // One packet to several peers (ENet shares it).
    void send(const std::vector<std::uint32_t>& peers, Channel channel, Packet bytes);
    // Leaves the peer once what was sent to it has arrived, telling it `reason`.
    void disconnect(std::uint32_t peer, std::uint32_t reason);
    // What every peer is told when this end closes (0 unless set).
    void setCloseReason(std::uint32_t reason) { closeReason_ = reason; }
    // Everything that happened since the last call, in order.
    std::vector<NetEvent> poll();

    // The port this end listens on or sends from.
    std::uint16_t port() const { return port_; }
    // Bytes and datagrams that ENet sent and took, with its headers (not the UDP and IP ones).
    std::uint64_t bytesSent() const { return bytesSent_; }
    std::uint64_t bytesReceived() const { return bytesReceived_; }
    std::uint64_t datagramsSent() const { return datagramsSent_; }
    std::uint64_t datagramsReceived() const { return datagramsReceived_; }
    std::uint64_t droppedPackets() const { return dropped_; }

    // The mark a connection of this game carries.
    static constexpr std::uint32_t connectMark = 0x54474A31;  // "TGJ1"

    struct Impl;

private:
    explicit Endpoint(std::unique_ptr<Impl> impl);
    void run();

    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
    std::atomic<std::uint64_t> bytesSent_{0}, bytesReceived_{0}, datagramsSent_{0}, datagramsReceived_{0}, dropped_{0};
    std::atomic<std::uint32_t> closeReason_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace net

/*
 * Lets a guest find hosted games over UDP. The seeker sends a probe carrying its nonce, the
 * responder checks it and sends back an answer with the same nonce, and the seeker keeps the
 * answers that match in a list that ages. Both sides build and read packets with the functions
 * here, so each writer and its reader must keep the same field order. The sockets never block:
 * answer and collect take what is waiting and return, so they are meant to be called again and
 * again.
 */
#include "net/Discovery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/Bytes.h"
#include "net/SecureRandom.h"

namespace net {

namespace {

constexpr std::uint8_t probeMark[4] = {'T', 'G', 'D', 'Q'};
constexpr std::uint8_t answerMark[4] = {'T', 'G', 'D', 'A'};

// Moves the reader past the four bytes, so the caller goes on with the version.
bool startsWith(ByteReader& r, const std::uint8_t (&mark)[4]) {
    const auto got = r.fixed<4>();
    return !r.failed() && std::memcmp(got.data(), mark, 4) == 0;
}

int udpSocket(std::string& error) {
    // Without SOCK_NONBLOCK the receive loops would hang once no packet is left.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) error = std::string("no network socket: ") + std::strerror(errno);
    return s;
}

}  // namespace

std::vector<std::uint8_t> probePacket(const std::array<std::uint8_t, 8>& nonce) {
    ByteWriter w;
    w.bytes(probeMark);
    w.u16(protocolVersion);
    w.bytes(nonce);
    // The fields take 4 + 2 + 8 = 14 bytes and zeros fill the rest up to 64. The longest answer is
    // 4 + 2 + 8 + 2 + 1 + 1 + 1 + 40 = 59 bytes, so it stays below the probe's size.
    w.data().resize(probeBytes, 0);
    return w.take();
}

std::optional<std::array<std::uint8_t, 8>> readProbe(std::span<const std::uint8_t> packet) {
    // The padding counts: a packet with good fields but another length is no probe.
    if (packet.size() != probeBytes) return std::nullopt;
    ByteReader r(packet);
    if (!startsWith(r, probeMark) || r.u16() != protocolVersion) return std::nullopt;
    const auto nonce = r.fixed<8>();
    if (r.failed()) return std::nullopt;
    return nonce;
}

std::vector<std::uint8_t> answerPacket(const std::array<std::uint8_t, 8>& nonce, const DiscoveryAnswer& a) {
    ByteWriter w;
    w.bytes(answerMark);
    w.u16(protocolVersion);
    w.bytes(nonce);
    w.u16(a.gamePort);
    // Each count travels as one byte; without the clamp 300 players would arrive as 44.
    w.u8(static_cast<std::uint8_t>(std::clamp(a.players, 0, 255)));
    w.u8(static_cast<std::uint8_t>(std::clamp(a.maxPlayers, 0, 255)));
    // The name is cut here because readAnswer rejects an answer whose name is longer.
    w.text(std::string_view(a.levelName).substr(0, maxAnsweredNameBytes));
    return w.take();
}

std::optional<DiscoveryAnswer> readAnswer(std::span<const std::uint8_t> packet,
                                          const std::array<std::uint8_t, 8>& nonce) {
    ByteReader r(packet);
    if (!startsWith(r, answerMark) || r.u16() != protocolVersion) return std::nullopt;
    // An answer to some other seeker's probe carries another nonce and is dropped here.
    if (r.fixed<8>() != nonce) return std::nullopt;
    DiscoveryAnswer a;
    a.gamePort = r.u16();
    a.players = r.u8();
    a.maxPlayers = r.u8();
    a.levelName = r.text(maxAnsweredNameBytes);
    // Bytes left over after the name also reject the answer, as does port 0, which no guest could
    // join.
    if (!r.doneCleanly() || a.gamePort == 0) return std::nullopt;
    return a;
}

std::unique_ptr<DiscoveryResponder> DiscoveryResponder::open(std::uint16_t port, std::string& error) {
    const int s = udpSocket(error);
    if (s < 0) return nullptr;
    // Several games on one machine (or tests side by side) may each answer on the port.
    const int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        // The message is made before the socket is closed, since close may overwrite errno.
        error = "discovery port " + std::to_string(port) + " cannot be used: " + std::strerror(errno);
        ::close(s);
        return nullptr;
    }
    // From here the responder owns the socket and closes it in its destructor.
    return std::unique_ptr<DiscoveryResponder>(new DiscoveryResponder(s));
}

DiscoveryResponder::~DiscoveryResponder() { ::close(socket_); }

std::uint16_t DiscoveryResponder::port() const {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    // Asks the system rather than remembering the number, because binding to port 0 lets the
    // system pick one.
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
    return ntohs(a.sin_port);
}

void DiscoveryResponder::answer(const DiscoveryAnswer& what, double now) {
    // A few a frame at most: a flood of probes costs the host nothing more.
    for (int i = 0; i < 8; ++i) {
        // One byte more than a probe: a longer packet is cut to 65 bytes and fails the size check,
        // where a 64-byte buffer would make it look right.
        std::uint8_t buf[probeBytes + 1];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(socket_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) return;
        const auto nonce = readProbe({buf, static_cast<std::size_t>(n)});
        // The nonce is tested first, so packets that are no probe use up none of the answer
        // allowance. A probe over the allowance is dropped, not kept for later.
        if (!nonce || !answers_.take(1, now)) continue;
        const std::vector<std::uint8_t> reply = answerPacket(*nonce, what);
        ::sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

std::unique_ptr<DiscoverySeeker> DiscoverySeeker::open(const std::string& destination, std::uint16_t port,
                                                       std::string& error) {
    in_addr to{};
    if (::inet_pton(AF_INET, destination.c_str(), &to) != 1) {
        error = "'" + destination + "' is no IPv4 address";
        return nullptr;
    }
    const int s = udpSocket(error);
    if (s < 0) return nullptr;
    // The system refuses to send to a broadcast address unless the socket has this option.
    const int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    return std::unique_ptr<DiscoverySeeker>(new DiscoverySeeker(s, ntohl(to.s_addr), port));
}

DiscoverySeeker::DiscoverySeeker(int socket, std::uint32_t destination, std::uint16_t port)
    : socket_(socket), destination_(destination), port_(port) {
    // One nonce serves the seeker's whole life, so a late answer to an earlier probe still counts.
    secureRandomBytes(nonce_);
}

DiscoverySeeker::~DiscoverySeeker() { ::close(socket_); }

bool DiscoverySeeker::probe() {
    const std::vector<std::uint8_t> p = probePacket(nonce_);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    // The destination is held in host order and turned back to network order for sending.
    to.sin_addr.s_addr = htonl(destination_);
    return ::sendto(socket_, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(p.size());
}

void DiscoverySeeker::collect(double now) {
    for (int i = 0; i < 64; ++i) {
        std::uint8_t buf[256];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(socket_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) break;
        const auto answer = readAnswer({buf, static_cast<std::size_t>(n)}, nonce_);
        if (!answer) continue;
        DiscoveredGame g;
        // The address is the packet's sender, but the port comes from the answer, since the answer
        // was sent from the discovery socket and not the game's.
        g.host = {ntohl(from.sin_addr.s_addr), answer->gamePort};
        g.levelName = answer->levelName;
        g.players = answer->players;
        g.maxPlayers = answer->maxPlayers;
        g.lastHeard = now;
        auto same = std::find_if(games_.begin(), games_.end(), [&](const DiscoveredGame& k) {
            return k.host.ip == g.host.ip && k.host.port == g.host.port;
        });
        // A known game is replaced whole, which also renews lastHeard; a new one is added only
        // while fewer than 32 are listed.
        if (same != games_.end())
            *same = g;
        else if (games_.size() < 32)
            games_.push_back(g);
    }
    // Runs even when nothing arrived, so silent games leave too: one last heard at 10 s is still
    // listed at 13.5 s and goes after that.
    std::erase_if(games_, [&](const DiscoveredGame& g) { return now - g.lastHeard > forgetSeconds; });
}

}  // namespace net

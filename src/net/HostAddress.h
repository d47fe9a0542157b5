// Addresses a player types and the host shows: "host" or "host:port" (an IPv4 address or a
// name), and the host's own addresses on its networks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct HostAndPort {
    std::string host;
    std::uint16_t port = 0;
    friend bool operator==(const HostAndPort&, const HostAndPort&) = default;
};

// "host" takes `defaultPort`; "host:port" a port from 1 to 65535. Spaces around are ignored.
// nullopt for an empty host, a bad port or a character no address or name has.
std::optional<HostAndPort> parseHostAndPort(std::string_view text, std::uint16_t defaultPort);

// The IPv4 addresses of this machine's networks that are up, loopback last; for the host to
// show its guests where to join.
std::vector<std::string> localAddresses();

}  // namespace net

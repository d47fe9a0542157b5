/*
 * Splits a typed address into host and port, and lists this machine's own IPv4 addresses. The two
 * functions keep no state and do not depend on each other. Parsing checks spelling only and looks
 * nothing up, so a host that passes may still not exist.
 */
#include "net/HostAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <charconv>

namespace net {

namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}
}  // namespace

// The last colon separates the port; an earlier one stays in the host part, where nameCharacter
// refuses it. " garden:7000 " gives "garden" and 7000, while "garden:" and "garden :7000" give
// nullopt.
std::optional<HostAndPort> parseHostAndPort(std::string_view text, std::uint16_t defaultPort) {
    text = trimmed(text);
    HostAndPort out;
    out.port = defaultPort;
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops at the first character that is no digit, so the end is compared to
        // refuse "7000x". It takes no sign for an unsigned value, and 70000 parses but is out of
        // range.
        if (port.empty() || ec != std::errc() || p != port.data() + port.size() || value < 1 || value > 65535)
            return std::nullopt;
        out.port = static_cast<std::uint16_t>(value);
        text = text.substr(0, colon);
    }
    if (text.empty() || text.size() > 253 || !std::all_of(text.begin(), text.end(), nameCharacter)) return std::nullopt;
    out.host = std::string(text);
    return out;
}

std::vector<std::string> localAddresses() {
    std::vector<std::string> found, loopback;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (!::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text)) continue;
        std::vector<std::string>& into = (i->ifa_flags & IFF_LOOPBACK) ? loopback : found;
        // Two interfaces may carry the same address; it is listed once.
        if (std::find(into.begin(), into.end(), text) == into.end()) into.push_back(text);
    }
    ::freeifaddrs(list);
    found.insert(found.end(), loopback.begin(), loopback.end());
    return found;
}

}  // namespace net

// Wrong join codes by address: after `strikes` wrong codes from one address it is refused for
// `banSeconds`; a right code clears its strikes. The table keeps at most `maxAddresses`
// entries (the oldest that is not refused goes first), so no stream of addresses can grow it without end. Time is
// given by the caller, in seconds.
#pragma once

#include <cstdint>
#include <deque>

namespace net {

class AddressBans {
public:
    static constexpr int strikes = 5;
    static constexpr double banSeconds = 60;
    static constexpr std::size_t maxAddresses = 256;

    // An IPv4 address in host order.
    bool isRefused(std::uint32_t address, double now) const;
    // Seconds until the address is heard again (0 when it is not refused).
    double refusedFor(std::uint32_t address, double now) const;
    // Counts a wrong code; true when this one made the address refused.
    bool wrongCode(std::uint32_t address, double now);
    void rightCode(std::uint32_t address);

private:
    struct Entry {
        std::uint32_t address = 0;
        int wrong = 0;
        double refusedUntil = 0;
    };
    Entry* find(std::uint32_t address);
    const Entry* find(std::uint32_t address) const;
    std::deque<Entry> entries_;
};

}  // namespace net

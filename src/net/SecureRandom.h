// Unpredictable bytes from the operating system, for join codes and the nonces of the join
// exchange (the game's own Random is seeded for repeatable levels and must never serve here).
#pragma once

#include <cstdint>
#include <span>

namespace net {

// Fills `out`; false when the system could not give them (then nothing may be trusted).
bool secureRandomBytes(std::span<std::uint8_t> out);
// A number from 0 to bound - 1, every one equally likely; 0 when the system fails (callers
// that cannot accept that check secureRandomBytes first).
std::uint32_t secureRandomBelow(std::uint32_t bound);

}  // namespace net

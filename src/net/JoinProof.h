// The join code is never sent. The host sends a fresh random challenge; the guest answers
// with a random nonce of its own and the HMAC-SHA-256, keyed with the code, of both (and of
// what the exchange is for), which only someone who knows the code can work out. The host
// works out the same and compares.
//
// A six-digit code has a million values: whoever records one exchange on the network could
// try them all offline. The code keeps out people who join by mistake or guess; the host's
// refusal of an address after repeated wrong codes keeps guessing on line slow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/Sha256.h"

namespace net {

inline constexpr int joinCodeDigits = 6;
using Nonce = std::array<std::uint8_t, 16>;

// Six decimal digits and nothing else.
bool isJoinCode(std::string_view code);
// A fresh code from the system's unpredictable bytes; nullopt when there are none.
std::optional<std::string> newJoinCode();
std::optional<Nonce> newNonce();

Digest joinProof(std::string_view code, const Nonce& challenge, const Nonce& guestNonce);
bool proofHolds(std::string_view code, const Nonce& challenge, const Nonce& guestNonce, const Digest& proof);

}  // namespace net

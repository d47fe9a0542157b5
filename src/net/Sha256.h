// SHA-256 (FIPS 180-4) and HMAC-SHA-256 (RFC 2104), written here so the join exchange needs
// no crypto library. Only the proof of the join code uses them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace net {

using Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void add(std::span<const std::uint8_t> data);
    Digest finish();

    static Digest of(std::span<const std::uint8_t> data);

private:
    void block(const std::uint8_t* p);
    std::array<std::uint32_t, 8> h_;
    std::array<std::uint8_t, 64> buf_{};
    std::size_t used_ = 0;
    std::uint64_t bits_ = 0;
};

// HMAC-SHA-256 of `message` under `key`.
Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// Whether two digests are equal, in a time that does not depend on where they differ.
bool equalInConstantTime(const Digest& a, const Digest& b);

}  // namespace net

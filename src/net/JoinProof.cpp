/*
 * Makes join codes and nonces, and works out and checks the proof that a guest knows the code.
 * Guest and host both go through joinProof with the same code and the same two nonces in the same
 * order; any difference gives another digest.
 */
#include "net/JoinProof.h"

#include <vector>

#include "net/SecureRandom.h"

namespace net {

namespace {
// Binds a proof to this game's join exchange: the same code used elsewhere gives other bytes.
constexpr std::string_view purpose = "tile garden join v1";
}  // namespace

bool isJoinCode(std::string_view code) {
    if (code.size() != joinCodeDigits) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::string> newJoinCode() {
    std::uint8_t probe[1];
    // Tries the random source once before the digits are drawn, since the results of
    // secureRandomBelow are used below without a check. The byte itself is not used.
    if (!secureRandomBytes(probe)) return std::nullopt;
    std::string code;
    // Built as text digit by digit, so leading zeros stay: "004217" is a full code.
    for (int i = 0; i < joinCodeDigits; ++i) code.push_back(static_cast<char>('0' + secureRandomBelow(10)));
    return code;
}

std::optional<Nonce> newNonce() {
    Nonce n;
    if (!secureRandomBytes(n)) return std::nullopt;
    return n;
}

Digest joinProof(std::string_view code, const Nonce& challenge, const Nonce& guestNonce) {
    // The message is the purpose text (19 bytes), the challenge (16) and the guest's nonce (16),
    // 51 bytes in all. The fixed lengths make separators unnecessary.
    std::vector<std::uint8_t> message(purpose.begin(), purpose.end());
    message.insert(message.end(), challenge.begin(), challenge.end());
    message.insert(message.end(), guestNonce.begin(), guestNonce.end());
    const std::span<const std::uint8_t> key(reinterpret_cast<const std::uint8_t*>(code.data()), code.size());
    return hmacSha256(key, message);
}

bool proofHolds(std::string_view code, const Nonce& challenge, const Nonce& guestNonce, const Digest& proof) {
    return equalInConstantTime(joinProof(code, challenge, guestNonce), proof);
}

}  // namespace net

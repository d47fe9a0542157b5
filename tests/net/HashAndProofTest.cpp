// SHA-256 and HMAC-SHA-256 against the published test vectors, and the join proof built on
// them: only the right code, for this challenge and this nonce, makes a proof that holds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/JoinProof.h"
#include "net/Sha256.h"

namespace {

// The braces pick the iterator-range constructor, so each character becomes one byte and no
// closing zero is added. An empty string gives an empty vector, which is how the first vector
// hashes a message of no bytes.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Writes two lower-case digits a byte, the high half first, so 0x0b becomes "0b" and keeps its
// zero. The expected digests are compared as text and must be in the same lower-case form.
std::string hex(const net::Digest& d) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : d) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Parentheses ask for n copies of b. Braces would be read as a list of two elements.
std::vector<std::uint8_t> repeated(std::uint8_t b, std::size_t n) { return std::vector<std::uint8_t>(n, b); }

TEST(Sha256, PublishedVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits in the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqr"
         "stu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(net::Sha256::of(bytesOf(c.message))), c.digest) << c.message;
    // A million times "a", handed over in pieces that straddle the blocks.
    net::Sha256 s;
    // 1000 bytes are 15 blocks of 64 and 40 bytes over, so the part left waiting after each piece
    // runs 40, 16, 56, 32, 8, 48, 24, 0 and then repeats.
    const std::vector<std::uint8_t> piece = repeated('a', 1000);
    for (int i = 0; i < 1000; ++i) s.add(piece);
    EXPECT_EQ(hex(s.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(HmacSha256, Rfc4231Vectors) {
    struct Case {
        std::vector<std::uint8_t> key, data;
        const char* mac;
    };
    const Case cases[] = {
        {repeated(0x0b, 20), bytesOf("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {bytesOf("Jefe"), bytesOf("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {repeated(0xaa, 20), repeated(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // Keys longer than a block are hashed first.
        {repeated(0xaa, 131), bytesOf("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {repeated(0xaa, 131),
         bytesOf("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
                 "to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(net::hmacSha256(c.key, c.data)), c.mac);
}

TEST(JoinProof, HoldsOnlyForTheCodeAndTheExchangeItWasMadeFor) {
    const net::Nonce challenge = *net::newNonce(), guestNonce = *net::newNonce();
    // Both nonces are new on each run, so there is no fixed digest to compare with. The proof is
    // judged through proofHolds, changing one input at a time.
    const net::Digest proof = net::joinProof("123456", challenge, guestNonce);
    EXPECT_TRUE(net::proofHolds("123456", challenge, guestNonce, proof));
    EXPECT_FALSE(net::proofHolds("123457", challenge, guestNonce, proof));
    // A proof recorded for one challenge is worth nothing against the next.
    EXPECT_FALSE(net::proofHolds("123456", *net::newNonce(), guestNonce, proof));
    EXPECT_FALSE(net::proofHolds("123456", challenge, *net::newNonce(), proof));
    net::Digest flipped = proof;
    // One bit of the last byte: a comparison that stopped before the end of the digest would let
    // this through.
    flipped[31] ^= 1;
    EXPECT_FALSE(net::proofHolds("123456", challenge, guestNonce, flipped));
}

TEST(JoinProof, CodesAreSixDigits) {
    for (const char* good : {"000000", "123456", "999999"}) EXPECT_TRUE(net::isJoinCode(good)) << good;
    // "12345a", "12 456" and "-12345" have the right length, so only a check of each character
    // refuses them.
    for (const char* bad : {"", "12345", "1234567", "12345a", " 123456", "12 456", "-12345"})
        EXPECT_FALSE(net::isJoinCode(bad)) << bad;
    std::set<std::string> codes;
    for (int i = 0; i < 20; ++i) {
        const std::optional<std::string> code = net::newJoinCode();
        ASSERT_TRUE(code);
        EXPECT_TRUE(net::isJoinCode(*code)) << *code;
        codes.insert(*code);
    }
    // Two equal codes among twenty can come up by chance, so the test asks only for more than one
    // distinct code.
    EXPECT_GT(codes.size(), 1u) << "twenty new codes were all the same";
}

}  // namespace

// The host's limits: the token bucket that bounds a guest's rate, the refusal of an address
// after five wrong codes, and the inflating of a level that cannot grow past what it said.
#include <gtest/gtest.h>

#include "net/AddressBans.h"
#include "net/Compression.h"
#include "net/RateLimit.h"

namespace {

TEST(TokenBucket, ABurstThenTheSteadyRate) {
    net::TokenBucket bucket(10, 30);
    EXPECT_TRUE(bucket.take(30, 0));  // the whole burst at once
    EXPECT_FALSE(bucket.take(1, 0));
    EXPECT_FALSE(bucket.take(2, 0.15));  // 1.5 tokens have come back
    EXPECT_TRUE(bucket.take(1, 0.15));
    // Never more than the burst waits, however long it rested.
    EXPECT_NEAR(bucket.tokens(1000), 30, 1e-9);
    // An action too dear for the burst never happens.
    EXPECT_FALSE(bucket.take(31, 2000));
    // A clock that steps back gives nothing.
    EXPECT_TRUE(bucket.take(30, 2000));
    EXPECT_FALSE(bucket.take(1, 1999));
}

TEST(AddressBans, FiveWrongCodesRefuseTheAddressForAMinute) {
    net::AddressBans bans;
    const std::uint32_t a = 0x7F000005, other = 0x7F000006;
    for (int i = 1; i < net::AddressBans::strikes; ++i) EXPECT_FALSE(bans.wrongCode(a, i));
    EXPECT_FALSE(bans.isRefused(a, 4));
    EXPECT_TRUE(bans.wrongCode(a, 5));
    EXPECT_TRUE(bans.isRefused(a, 5));
    EXPECT_NEAR(bans.refusedFor(a, 35), 30, 1e-9);
    EXPECT_FALSE(bans.isRefused(other, 6)) << "only the guessing address is refused";
    EXPECT_TRUE(bans.isRefused(a, 64.9));
    EXPECT_FALSE(bans.isRefused(a, 65));
    // The strikes began again with the refusal.
    for (int i = 1; i < net::AddressBans::strikes; ++i) EXPECT_FALSE(bans.wrongCode(a, 65 + i));
}

TEST(AddressBans, ARightCodeClearsTheStrikesAndTheTableStaysBounded) {
    net::AddressBans bans;
    const std::uint32_t a = 0x7F000005;
    for (int i = 0; i < 4; ++i) bans.wrongCode(a, 0);
    bans.rightCode(a);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(bans.wrongCode(a, 0));
    // A refused address is kept while strangers come and go past the table's size.
    bans.wrongCode(a, 0);
    ASSERT_TRUE(bans.isRefused(a, 1));
    for (std::uint32_t i = 0; i < 3 * net::AddressBans::maxAddresses; ++i) bans.wrongCode(0x0A000000 + i, 1);
    EXPECT_TRUE(bans.isRefused(a, 2));
}

TEST(Compression, ALevelTextReadsBackOnlyAtTheLengthItSaid) {
    std::string text = "Farm|Sheep|0Q0Q-10|15|";
    for (int x = -100; x <= 100; ++x) text += "11." + std::to_string(x) + ".0,";
    const std::vector<std::uint8_t> packed = net::deflateText(text);
    EXPECT_LT(packed.size(), text.size() / 4);
    EXPECT_EQ(net::inflateText(packed, text.size(), text.size()), text);
    EXPECT_FALSE(net::inflateText(packed, text.size() - 1, text.size())) << "longer than it said";
    EXPECT_FALSE(net::inflateText(packed, text.size() + 1, text.size() + 1)) << "shorter than it said";
    EXPECT_FALSE(net::inflateText(packed, text.size(), text.size() - 1)) << "past the limit";
    std::vector<std::uint8_t> damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    EXPECT_FALSE(net::inflateText(damaged, text.size(), text.size()));
    EXPECT_FALSE(net::inflateText({}, 0, 10));
    EXPECT_EQ(net::inflateText(net::deflateText(""), 0, 10), "");
    // A small stream that would inflate to gigabytes makes only what it claimed.
    const std::vector<std::uint8_t> bomb = net::deflateText(std::string(std::size_t{1} << 24, 'a'));
    EXPECT_FALSE(net::inflateText(bomb, 1000, 1000));
}

}  // namespace

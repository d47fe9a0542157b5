// How numbers are written to and read from level text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/world/NumberForms.h"
#include "support/TestHost.h"

using namespace game;

namespace {

TEST(NumberForms, WritesTheTableForms) {
    // At most seven significant digits are kept. The plain form reaches from 0.0001 to 9999999;
    // beyond that an exponent of at least two digits appears, so 12345678 rounds to 1.234568E+07
    // and 0.00001 becomes 1E-05. Negative zero loses its sign.
    const std::pair<float, const char*> floats[] = {
        {5.f, "5"},
        {7.5f, "7.5"},
        {-10.f, "-10"},
        {0.1f, "0.1"},
        {1.f / 3, "0.3333333"},
        {12345678.f, "1.234568E+07"},
        {0.00001f, "1E-05"},
        {0.f, "0"},
        {-0.f, "0"},
        {9999999.f, "9999999"},
        {0.0001f, "0.0001"},
        {2.5f, "2.5"},
        {-1e-5f, "-1E-05"},
        {1e20f, "1E+20"},
    };
    for (auto [v, text] : floats) EXPECT_EQ(formatFloat32(v), text) << v;

    // 2147483648 does not fit a 32-bit int, so the lowest value is spelled as a subtraction.
    const std::pair<std::int32_t, const char*> ints[] = {
        {120, "120"}, {-1, "-1"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (auto [v, text] : ints) {
        // appendInt32 adds to what the string holds, hence a new one for each value.
        std::string s;
        appendInt32(s, v);
        EXPECT_EQ(s, text);
    }
}

TEST(NumberForms, ReadsWhatItWritesAndTolerantForms) {
    // Outer spaces, a plus sign and leading zeros are accepted, but the whole text must be one
    // number. One past the largest value gives no result instead of wrapping round.
    const std::pair<const char*, std::optional<std::int32_t>> ints[] = {
        {"120", 120},
        {"-1", -1},
        {" 7 ", 7},
        {"+3", 3},
        {"007", 7},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1x", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (auto [text, v] : ints) EXPECT_EQ(parseInt32(text), v) << '"' << text << '"';

    // A comma between digits before the point is skipped as a group mark, whatever the group's
    // length: "1,5" reads as 15, not 1.5. A leading comma, a doubled one or one after the point is
    // refused, as is a value too large for a float.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"2.5", 2.5f},           {"-10", -10.f},          {"1.234568E+07", 12345680.f},
        {"1E-05", 1e-5f},        {" 0.5 ", 0.5f},         {"+4", 4.f},
        {"1,234.5", 1234.5f},    {"1e3", 1000.f},         {"", std::nullopt},
        {"abc", std::nullopt},   {"1,5", 15.f},           {"2.5.1", std::nullopt},
        {",5", std::nullopt},    {"1E+99", std::nullopt}, {"1,,5", std::nullopt},
        {"1.5,0", std::nullopt},
    };
    for (auto [text, v] : floats) EXPECT_EQ(parseFloat32(text), v) << '"' << text << '"';
}

TEST(NumberForms, WholeFloatRangeRoundTripsWithinSevenDigits) {
    for (float v : {0.1f, 1.f / 3, -123.456f, 98765.43f, 3.4e38f, 1.17549435e-38f, -0.75f, 64.f}) {
        const auto back = parseFloat32(formatFloat32(v));
        // Stops here on an empty result, which the next line would dereference.
        ASSERT_TRUE(back) << v;
        // The tolerance scales with the value: rounding to seven digits shifts it by at most about
        // 5 parts in 10 million, within the 1 in a million allowed.
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6f) << v;
    }
}

TEST(NumberForms, DeviceLanguageDoesNotChangeTheForms) {
    // A device set to a language with a decimal comma must still write and read points.
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!set) {
        // Machines often ship without compiled locales: compile the German one for this test
        // from the locale sources (Debian's locales package, which the deps script installs).
        const std::string dir = testing_support::makeTempDir();
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "cannot compile a German locale: " << cmd;
        ::setenv("LOCPATH", dir.c_str(), 1);
        // The second attempt can succeed because LOCPATH now points at the folder with the
        // compiled locale.
        set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ASSERT_NE(set, nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 7.5);
    // Without this proof the checks below could pass under a locale that still writes points.
    ASSERT_STREQ(probe, "7,5") << "the language really writes a decimal comma";
    EXPECT_EQ(formatFloat32(7.5f), "7.5");
    EXPECT_EQ(parseFloat32("7.5"), 7.5f);
    // The locale belongs to the whole process, so later tests need it put back.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

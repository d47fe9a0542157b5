/*
 * Checks UTF-8 handling on short byte strings: a table of good and malformed sequences goes
 * through the validator, the good ones also through decoding and back, and a second test looks at
 * what remains once bad bytes are dropped.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

using namespace engine;

TEST(Utf8, AcceptsWellFormedTextAndRefusesEveryMalformedSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ascii", "Farm 2", true},
        {"two-byte", "\xC3\xA9t\xC3\xA9", true},  // été
        {"three-byte", "\xE6\xB0\xB4", true},     // 水
        {"four-byte", "\xF0\x9F\x8C\xB1", true},  // 🌱
        {"lone continuation", "a\x80", false},
        {"cut short", "\xE6\xB0", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"invalid lead", "\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
        // Only valid text is decoded, since the result is an optional that is dereferenced without
        // a check.
        if (c.valid) {
            EXPECT_EQ(encodeUtf8(*decodeUtf8(c.bytes)), c.bytes) << "round trip";
        }
    }
}

TEST(Utf8, DroppingInvalidBytesKeepsEveryValidCharacter) {
    // A stray byte and a cut-off character go; "a", "b", the whole 水 and "c" stay.
    EXPECT_EQ(dropInvalidUtf8("a\xFF"
                              "b\xE6\xB0\xB4\xE6\xB0"
                              "c"),
              "ab\xE6\xB0\xB4"
              "c");
    // Decoding counts characters, not bytes: four bytes of emoji and one of x give 2.
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x8C\xB1x")->size(), 2u);
}

// The level-names cache record and its compact JSON.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/world/ScriptableLvlStringsCache.h"

using namespace game;

namespace {

const std::string freshText =
    R"({"saveFileLvlNames":["","","","","","",""],"saveFileLvlDescriptions":["","","","","","",""],)"
    R"("saveFileExistenceCheck":[false,false,false,false,false,false,false]})";

TEST(LvlStringsCache, FreshRecordIsTheFreshText) {
    EXPECT_EQ(serializeLvlStringsCache(ScriptableLvlStringsCache{}), freshText);
}

TEST(LvlStringsCache, ReadsAnyKeyOrderExtraKeysAndEscapes) {
    const std::string shuffled =
        R"({ "extra": {"x": [1, 2]}, "saveFileExistenceCheck" : [true,false,false,false,false,false,true],)"
        "\n"
        R"("saveFileLvlDescriptions":["","","","d\"3\\","","",""],)"
        R"("saveFileLvlNames":["Caf\u00e9","","","line\nbreak","","","\ud83c\udf3b"]})";
    ScriptableLvlStringsCache cache;
    engine::LogCapture log;
    EXPECT_TRUE(readLvlStringsCache(cache, shuffled));
    EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty());
    EXPECT_EQ(cache.saveFileLvlNames[0], "Caf\xC3\xA9");
    EXPECT_EQ(cache.saveFileLvlNames[3], "line\nbreak");
    EXPECT_EQ(cache.saveFileLvlNames[6], "\xF0\x9F\x8C\xBB");
    EXPECT_EQ(cache.saveFileLvlDescriptions[3], "d\"3\\");
    EXPECT_TRUE(cache.saveFileExistenceCheck[0]);
    EXPECT_TRUE(cache.saveFileExistenceCheck[6]);
    // Written back in field order, escaped, and read back identical.
    const std::string out = serializeLvlStringsCache(cache);
    EXPECT_EQ(out.rfind(R"({"saveFileLvlNames":["Café","","","line\nbreak","","","🌻"],)", 0), 0u) << out;
    EXPECT_NE(out.find(R"("d\"3\\")"), std::string::npos) << out;
    ScriptableLvlStringsCache again;
    readLvlStringsCache(again, out);
    EXPECT_EQ(again, cache);
}

TEST(LvlStringsCache, AbsentKeyStaysFreshAndLongArraysSurvive) {
    ScriptableLvlStringsCache cache;
    EXPECT_TRUE(readLvlStringsCache(cache, R"({"saveFileLvlNames":["a","b","c","d","e","f","g","h"]})"));
    EXPECT_EQ(cache.saveFileLvlNames.size(), 8u);
    EXPECT_EQ(cache.saveFileLvlDescriptions, std::vector<std::string>(7));
    EXPECT_EQ(cache.saveFileExistenceCheck, std::vector<bool>(7, false));
    setLvlStringsCacheEntry(cache, 2, "two", "second", true);
    EXPECT_EQ(serializeLvlStringsCache(cache),
              R"({"saveFileLvlNames":["a","b","two","d","e","f","g","h"],)"
              R"("saveFileLvlDescriptions":["","","second","","","",""],)"
              R"("saveFileExistenceCheck":[false,false,true,false,false,false,false]})");
}

struct RepairCase {
    const char* text;
    const char* warning;  // part of the warning line
    std::vector<std::string> names;
    std::vector<bool> flags;
};

TEST(LvlStringsCache, DamagedTextIsRepairedWithAWarning) {
    const std::vector<std::string> empty7(7);
    const RepairCase cases[] = {
        {"{not json", "not valid JSON", empty7, std::vector<bool>(7)},
        {"[1,2]", "not a JSON object", empty7, std::vector<bool>(7)},
        {R"({"saveFileLvlNames":["a","b"],"saveFileExistenceCheck":[true]})",
         "holds 2 entries of 7",
         {"a", "b", "", "", "", "", ""},
         {true, false, false, false, false, false, false}},
        {R"({"saveFileLvlNames":"a"})", "\"saveFileLvlNames\" is not an array", empty7, std::vector<bool>(7)},
        {R"({"saveFileLvlNames":["a",null,3,"d","e","f","g"],"saveFileExistenceCheck":[1,true,"x",false,false,false,false]})",
         "entries of the wrong kind",
         {"a", "", "", "d", "e", "f", "g"},
         {false, true, false, false, false, false, false}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        ScriptableLvlStringsCache cache;
        EXPECT_FALSE(readLvlStringsCache(cache, c.text, "LvlNamesCache_json.txt"));
        const auto warnings = log.texts(engine::LogLevel::Warning);
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(warnings[0].rfind("LvlNamesCache_json.txt: ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_EQ(cache.saveFileLvlNames, c.names);
        EXPECT_EQ(cache.saveFileExistenceCheck, c.flags);
        EXPECT_EQ(cache.saveFileLvlDescriptions.size(), 7u);
        // Whatever was read, the record writes a sound file again.
        ScriptableLvlStringsCache again;
        EXPECT_TRUE(readLvlStringsCache(again, serializeLvlStringsCache(cache)));
    }
}

}  // namespace

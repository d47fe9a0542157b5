// The level-names cache record, its compact JSON, and its rebuild from the slot files.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/world/LvlStringsCacheRebuild.h"
#include "game/world/ScriptableLvlStringsCache.h"

using namespace game;

namespace {

// The two raw literals join with nothing between them, so this also pins the compact form: a stray
// space or a changed key order fails the comparison.
const std::string freshText =
    R"({"saveFileLvlNames":["","","","","","",""],"saveFileLvlDescriptions":["","","","","","",""],)"
    R"("saveFileExistenceCheck":[false,false,false,false,false,false,false]})";

// A default-constructed record already holds seven entries in each array; nothing has to size them
// first.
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
    // The surrogate pair must join into one character: D83C and DF3B give U+1F33B, four UTF-8
    // bytes, not two separate three-byte halves.
    EXPECT_EQ(cache.saveFileLvlNames[6], "\xF0\x9F\x8C\xBB");
    EXPECT_EQ(cache.saveFileLvlDescriptions[3], "d\"3\\");
    EXPECT_TRUE(cache.saveFileExistenceCheck[0]);
    EXPECT_TRUE(cache.saveFileExistenceCheck[6]);
    // Written back in field order, escaped, and read back identical.
    const std::string out = serializeLvlStringsCache(cache);
    // rfind with position 0 matches only at the start. Characters beyond ASCII come out as plain
    // UTF-8, while the line break is escaped again.
    EXPECT_EQ(out.rfind(R"({"saveFileLvlNames":["Café","","","line\nbreak","","","🌻"],)", 0), 0u) << out;
    EXPECT_NE(out.find(R"("d\"3\\")"), std::string::npos) << out;
    ScriptableLvlStringsCache again;
    readLvlStringsCache(again, out);
    EXPECT_EQ(again, cache);
}

// A missing key is not damage, so the read still returns true.
TEST(LvlStringsCache, AbsentKeyStaysFreshAndLongArraysSurvive) {
    ScriptableLvlStringsCache cache;
    EXPECT_TRUE(readLvlStringsCache(cache, R"({"saveFileLvlNames":["a","b","c","d","e","f","g","h"]})"));
    // An array longer than seven keeps its eighth entry instead of being trimmed.
    EXPECT_EQ(cache.saveFileLvlNames.size(), 8u);
    EXPECT_EQ(cache.saveFileLvlDescriptions, std::vector<std::string>(7));
    EXPECT_EQ(cache.saveFileExistenceCheck, std::vector<bool>(7, false));
    // One call changes index 2 in all three arrays; the neighbours and the extra name "h" must
    // come through untouched.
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
    // Short arrays are padded to seven, so two names gain five blanks. An entry of the wrong kind
    // becomes blank or false at its own index, so "d" stays at 3. Nothing is converted: the number
    // 3 does not become a name, nor 1 a true flag.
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
        // This has to stop the test, because the next lines index warnings[0].
        ASSERT_FALSE(warnings.empty());
        // The third argument of the read is the label that opens the warning.
        EXPECT_EQ(warnings[0].rfind("LvlNamesCache_json.txt: ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_EQ(cache.saveFileLvlNames, c.names);
        EXPECT_EQ(cache.saveFileExistenceCheck, c.flags);
        // No case supplies descriptions, so only their count is checked.
        EXPECT_EQ(cache.saveFileLvlDescriptions.size(), 7u);
        // Whatever was read, the record writes a sound file again.
        ScriptableLvlStringsCache again;
        // A true result means that the written text needed no repair.
        EXPECT_TRUE(readLvlStringsCache(again, serializeLvlStringsCache(cache)));
    }
}

TEST(LvlStringsCache, RebuildTakesEachSlotFromItsFileAndKeepsWhatCannotBeRead) {
    ScriptableLvlStringsCache salvaged;
    setLvlStringsCacheEntry(salvaged, 2, "Old name", "old", true);  // its file cannot be read
    setLvlStringsCacheEntry(salvaged, 3, "Stale", "gone", true);    // its file is empty now
    setLvlStringsCacheEntry(salvaged, 7, "Eighth", "", true);       // beyond the seven slots
    // The index is the slot number. The flag tells whether the file could be read: {false, ""}
    // keeps the salvaged entry, while {true, ""} is a readable empty file and clears it.
    const SlotFileText files[] = {
        {true, "Farm|Sheep|0Q0Q-10|15|11.0.0,"},
        {true, ""},
        {false, ""},
        {true, ""},
        {true, "No separators at all"},
        {true, "Named|"},
        {true, "|Only a description|1Q2Q-10|15|"},
    };
    std::vector<int> held;
    // The callback indexes the seven files without a bounds check, so the rebuild may ask only for
    // slots 0 to 6.
    const ScriptableLvlStringsCache cache =
        rebuildLvlStringsCache([&](int slot) { return files[slot]; }, salvaged, &held);
    // The name is the text before the first bar, or the whole text when there is none. "Eighth"
    // has no file and is carried over from the salvaged record.
    EXPECT_EQ(cache.saveFileLvlNames,
              (std::vector<std::string>{"Farm", "", "Old name", "", "No separators at all", "Named", "", "Eighth"}));
    EXPECT_EQ(cache.saveFileLvlDescriptions,
              (std::vector<std::string>{"Sheep", "", "old", "", "", "", "Only a description", ""}));
    // The flag follows the file's content, not the name: slot 6 has an empty name and is still
    // true.
    EXPECT_EQ(cache.saveFileExistenceCheck, (std::vector<bool>{true, false, true, false, true, true, true, true}));
    // Slot 2 counts as held through its salvaged entry; index 7 is left out although its flag is
    // true.
    EXPECT_EQ(held, (std::vector<int>{0, 2, 4, 5, 6}));
    EXPECT_EQ(lvlStringsCacheRebuiltMessage("is damaged", {}),
              "LvlNamesCache_json.txt is damaged; rebuilt from the slot files: no slot holds a level");
}

}  // namespace

// The level-names cache reader: any text in "LvlNamesCache_json.txt" is read (or repaired)
// without a crash, always gives seven entries at least, and what is written from it reads back
// to the same record, soundly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/platform/Log.h"
#include "game/world/ScriptableLvlStringsCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::ScriptableLvlStringsCache cache;
    game::readLvlStringsCache(cache, text);
    constexpr std::size_t slots = game::ScriptableLvlStringsCache::slotCount;
    FUZZ_CHECK(cache.saveFileLvlNames.size() >= slots);
    FUZZ_CHECK(cache.saveFileLvlDescriptions.size() >= slots);
    FUZZ_CHECK(cache.saveFileExistenceCheck.size() >= slots);

    // A save of the level in some slot, as a level scene or the menu makes it.
    const int slot = size > 0 ? data[0] % slots : 0;
    game::setLvlStringsCacheEntry(cache, slot, "name", "description", true);
    const std::string written = game::serializeLvlStringsCache(cache);
    game::ScriptableLvlStringsCache again;
    FUZZ_CHECK(game::readLvlStringsCache(again, written));
    FUZZ_CHECK(again == cache);
    FUZZ_CHECK(game::serializeLvlStringsCache(again) == written);
    return 0;
}

// The preferences reader: any text in "preferences.json" is read without a crash or a
// wrapped number; a key it keeps holds exactly the whole number the file gives it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Nothing is written: loading never saves.
    const engine::Files files("/nonexistent-tilegarden-fuzz");
    engine::Prefs prefs(files);
    prefs.loadText(text, "fuzz");
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return 0;
    for (const auto& [key, value] : j.items()) {
        if (!prefs.has(key)) continue;
        // The last of repeated keys is the one kept.
        FUZZ_CHECK(value.is_number_integer());
        FUZZ_CHECK(value.get<std::int64_t>() == prefs.get(key));
    }
    return 0;
}

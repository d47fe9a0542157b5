/*
 * Turns the cache record into JSON text and back, working on strings and leaving file access to
 * its callers. Reading sends the three arrays one after another through readArray, which puts
 * defaults where content is unusable and returns false if it had to; the combined result tells the
 * caller whether the record is exactly what the text held. Changing a slot touches the record
 * alone, so it must be serialized afterwards.
 */
#include "game/world/ScriptableLvlStringsCache.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

void warn(std::string_view fileName, const std::string& what) {
    engine::Log::warning(std::string(fileName) + ": " + what);
}

// Replaces `field` with the array under `key`; false when something had to be repaired.
template <class T>
bool readArray(const Json& root, const char* key, std::vector<T>& field, std::string_view fileName) {
    auto it = root.find(key);
    // An absent key counts as sound, so the field keeps what the caller passed in.
    if (it == root.end()) return true;
    if (!it->is_array()) {
        warn(fileName, std::string("\"") + key + "\" is not an array");
        field.assign(ScriptableLvlStringsCache::slotCount, T{});
        return false;
    }
    bool sound = true;
    std::vector<T> values;
    values.reserve(it->size());
    for (const Json& v : *it) {
        // A wrong entry becomes a default instead of being skipped, so later slots keep their
        // index: "A", 5, "C" reads as "A", "", "C".
        if constexpr (std::is_same_v<T, bool>) {
            sound &= v.is_boolean();
            values.push_back(v.is_boolean() && v.get<bool>());
        } else {
            sound &= v.is_string();
            values.push_back(v.is_string() ? v.get<std::string>() : std::string());
        }
    }
    if (!sound) warn(fileName, std::string("\"") + key + "\" holds entries of the wrong kind");
    // Only short arrays are adjusted; one with more than seven entries is kept whole.
    if (values.size() < ScriptableLvlStringsCache::slotCount) {
        warn(fileName, std::string("\"") + key + "\" holds " + std::to_string(values.size()) + " entries of " +
                           std::to_string(ScriptableLvlStringsCache::slotCount));
        values.resize(ScriptableLvlStringsCache::slotCount, T{});
        sound = false;
    }
    field = std::move(values);
    return sound;
}

}  // namespace

bool readLvlStringsCache(ScriptableLvlStringsCache& cache, std::string_view text, std::string_view fileName) {
    // With exceptions off, broken text gives a discarded value, which is tested before the type.
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        warn(fileName, root.is_discarded() ? "not valid JSON" : "not a JSON object");
        cache = ScriptableLvlStringsCache{};
        return false;
    }
    bool sound = readArray(root, "saveFileLvlNames", cache.saveFileLvlNames, fileName);
    // &= does not short-circuit as && would, so the remaining arrays are read even after one
    // needed repair.
    sound &= readArray(root, "saveFileLvlDescriptions", cache.saveFileLvlDescriptions, fileName);
    sound &= readArray(root, "saveFileExistenceCheck", cache.saveFileExistenceCheck, fileName);
    return sound;
}

std::string serializeLvlStringsCache(const ScriptableLvlStringsCache& cache) {
    Json root = Json::object();
    root["saveFileLvlNames"] = cache.saveFileLvlNames;
    root["saveFileLvlDescriptions"] = cache.saveFileLvlDescriptions;
    Json flags = Json::array();
    for (bool f : cache.saveFileExistenceCheck) flags.push_back(f);
    root["saveFileExistenceCheck"] = std::move(flags);
    // Text typed on a phone keyboard is UTF-8, but a broken byte must not stop a save.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void setLvlStringsCacheEntry(ScriptableLvlStringsCache& cache, int slot, const std::string& name,
                             const std::string& description, bool exists) {
    if (slot < 0) return;
    // Slot 2 needs three entries. The arrays grow separately, as their lengths may differ, and are
    // never cut.
    const std::size_t need = static_cast<std::size_t>(slot) + 1;
    if (cache.saveFileLvlNames.size() < need) cache.saveFileLvlNames.resize(need);
    if (cache.saveFileLvlDescriptions.size() < need) cache.saveFileLvlDescriptions.resize(need);
    if (cache.saveFileExistenceCheck.size() < need) cache.saveFileExistenceCheck.resize(need, false);
    cache.saveFileLvlNames[slot] = name;
    cache.saveFileLvlDescriptions[slot] = description;
    cache.saveFileExistenceCheck[slot] = exists;
}

}  // namespace game

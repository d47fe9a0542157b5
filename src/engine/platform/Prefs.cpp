/*
 * Holds integer settings in a map and writes the whole map out as one JSON object after a change.
 * load reads the file and hands its text to loadText, which fills the map; has and get both look
 * keys up through valueOf, which also warns of values outside an expected range. When the file
 * cannot be read, or a damaged one cannot be backed up, unreadable_ turns save into a no-op while
 * the values in memory go on working.
 */
#include "engine/platform/Prefs.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/EchoedInput.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

// The pointer leads into values_, so it holds only until the key is removed or the map is cleared.
const int* Prefs::valueOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    auto range = ranges_.find(key);
    const int v = it->second;
    // The insert stands last in the condition, so a key is marked only once its value has proved
    // out of range, and it yields true only the first time. With a range of 0 to 3, a stored 7
    // warns once and is still returned as 7.
    if (range != ranges_.end() && (v < range->second.lowest || v > range->second.highest) &&
        reported_.insert(key).second)
        Log::warning("preferences: \"" + key + "\" holds " + std::to_string(v) + ", outside " +
                     std::to_string(range->second.lowest) + " to " + std::to_string(range->second.highest) + "; " +
                     range->second.outsideMeans);
    return &it->second;
}

bool Prefs::has(const std::string& key) const { return valueOf(key) != nullptr; }

int Prefs::get(const std::string& key) const {
    const int* v = valueOf(key);
    return v ? *v : 0;
}

// Checks nothing itself: the range applies to lookups made after this call, and a second call for
// the same key replaces the first.
void Prefs::expectRange(const std::string& key, int lowest, int highest, std::string outsideMeans) {
    ranges_[key] = {lowest, highest, std::move(outsideMeans)};
}

void Prefs::set(const std::string& key, int value) {
    auto it = values_.find(key);
    // An unchanged value costs no write. An absent key is stored even when the value is 0, which
    // get cannot tell from absence but has can.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    // The new value may lie outside the range as well, and then earns a warning of its own.
    reported_.erase(key);
    save();
}

void Prefs::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

void Prefs::load() {
    values_.clear();
    unreadable_ = false;
    const std::string path = files_.path(fileName);
    ReadResult r = Files::readWhole(path, maxFileBytes);
    if (!r.ok) {
        // Whatever the file holds stays: values set in this run are kept in memory only.
        Log::error(r.error + "; preferences are not stored in this run");
        unreadable_ = true;
        return;
    }
    if (loadText(r.text, path)) return;
    // The next value set writes the defaults over the file: what it held is kept first.
    const std::string backup = files_.path(backupFileName);
    const WriteResult kept = Files::writeWhole(backup, r.text);
    if (kept) {
        Log::warning("preferences file " + path + " is kept as " + backup);
        return;
    }
    Log::error("preferences file " + path + " could not be kept (" + kept.error +
               "); preferences are not stored in this run");
    unreadable_ = true;
}

bool Prefs::loadText(std::string_view text, const std::string& where) {
    values_.clear();
    reported_.clear();
    // Empty text means no preferences yet, not damage; the parser would reject it.
    if (text.empty()) return true;
    // The false turns parse exceptions off: broken JSON gives a discarded value, which is no
    // object, so it fails the same test as valid JSON of another kind, such as a list.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::warning("preferences file " + where + " is damaged; starting with no stored preferences");
        return false;
    }
    for (auto& [key, value] : j.items()) {
        if (!value.is_number_integer()) {
            Log::warning("preferences file " + where + ": \"" + echoed(key) + "\" holds " + echoed(value.dump()) +
                         ", not a whole number; treated as not stored");
            continue;
        }
        // A value no int can hold is not wrapped into some other, meaningful one.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <=
                                                           static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                                     : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        // The parser keeps non-negative integers as unsigned, hence the two comparisons:
        // 3000000000 is checked as unsigned against 2147483647 and skipped, while -5 takes the
        // signed branch and is stored.
        if (fits)
            values_[key] = value.get<int>();
        else
            Log::warning("preferences file " + where + ": \"" + echoed(key) + "\" holds " + echoed(value.dump()) +
                         ", outside the range of a stored whole number; treated as not stored");
    }
    return true;
}

// Writes only what values_ holds, so entries loadText skipped vanish from the file at the next
// save.
void Prefs::save() {
    if (unreadable_) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    const std::string path = files_.path(fileName);
    WriteResult w = Files::writeWhole(path, j.dump());
    lastSaveFailed_ = !w.ok;
    if (!w.ok) Log::error("preferences not stored: " + w.error);
}

}  // namespace engine

#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

int Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Prefs::set(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

void Prefs::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

void Prefs::load() {
    values_.clear();
    const std::string path = files_.path(fileName);
    ReadResult r = Files::readWhole(path);
    if (!r.ok) {
        Log::error(r.error);
        return;
    }
    if (r.missing || r.text.empty()) return;
    auto j = nlohmann::json::parse(r.text, nullptr, false);
    if (!j.is_object()) {
        Log::warning("preferences file " + path + " is damaged; starting with no stored preferences");
        return;
    }
    for (auto& [key, value] : j.items())
        if (value.is_number_integer()) values_[key] = value.get<int>();
}

void Prefs::save() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    const std::string path = files_.path(fileName);
    WriteResult w = Files::writeWhole(path, j.dump());
    lastSaveFailed_ = !w.ok;
    if (!w.ok) Log::error("preferences not stored: " + w.error);
}

}  // namespace engine

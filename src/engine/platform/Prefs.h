// Integer preferences under string keys, kept in one small file of the data directory and
// written crash-safely whenever a value changes.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Files;

class Prefs {
public:
    static constexpr const char* fileName = "preferences.json";

    explicit Prefs(const Files& files) : files_(files) {}

    bool has(const std::string& key) const;
    // 0 when the key is absent.
    int get(const std::string& key) const;
    void set(const std::string& key, int value);
    void remove(const std::string& key);

    // The values the game gives `key`. A stored value outside them (a file edited by hand) is
    // read as it is, and reported once with `outsideMeans`, what the game then does with it
    // ("a new level gets no background").
    void expectRange(const std::string& key, int lowest, int highest, std::string outsideMeans);

    // Reads the stored values back (at start). A damaged file is reported, kept as
    // "preferences.json.bak" and read as empty; a value outside the range of an int is
    // reported and read as absent. A file that cannot be read at all, or a damaged one that
    // could not be kept, is left alone: this run's values are then not written over it.
    void load();
    // What load does with the file's text (`where` names it in warnings); false when the text
    // is damaged (no JSON object).
    bool loadText(std::string_view text, const std::string& where);
    static constexpr const char* backupFileName = "preferences.json.bak";
    // Nine small numbers take a few hundred bytes: a file far larger is not read.
    static constexpr std::size_t maxFileBytes = std::size_t{1} << 20;
    bool lastSaveFailed() const { return lastSaveFailed_; }

private:
    struct Range {
        int lowest, highest;
        std::string outsideMeans;
    };
    // The stored value of `key`, or null; a value outside its range is reported the first time.
    const int* valueOf(const std::string& key) const;
    void save();
    const Files& files_;
    std::map<std::string, int> values_;
    std::map<std::string, Range> ranges_;
    mutable std::set<std::string> reported_;
    bool lastSaveFailed_ = false;
    bool unreadable_ = false;
};

}  // namespace engine

/*
 * Registers the values allowed for each stored preference, building the six colour keys from
 * player and channel, for example p1PrefsColorR.
 */
#include "game/menu/StoredPrefLimits.h"

#include <string>

#include "engine/platform/Prefs.h"

namespace game {

void limitStoredPrefs(engine::Prefs& prefs) {
    prefs.limit("1v2PlayerMode", 1, 2);
    prefs.limit("backgroundDefaultTile", 0, 3);
    prefs.limit("watchAdOrNot", 0, 1);
    for (const char* player : {"p1", "p2"})
        for (const char* part : {"R", "G", "B"}) prefs.limit(std::string(player) + "PrefsColor" + part, 0, 255);
}

}  // namespace game

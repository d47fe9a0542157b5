/*
 * Gives the preferences store the expected range of each key, with words for what the game does
 * when a value lies outside it; the sound settings are left to expectSoundPrefRanges.
 */
#include "game/menu/StoredPrefRanges.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "game/sound/GameSound.h"

namespace game {

void expectStoredPrefRanges(engine::Prefs& prefs) {
    prefs.expectRange("1v2PlayerMode", 1, 2, "a level opens on the shared screen");
    prefs.expectRange("backgroundDefaultTile", 0, 3, "a new level gets no background");
    prefs.expectRange("watchAdOrNot", 0, 1, "no advertisement is shown at a level's start");
    for (const char* player : {"p1", "p2"})
        for (const char* part : {"R", "G", "B"})
            prefs.expectRange(std::string(player) + "PrefsColor" + part, 0, 255, "its lowest eight bits are used");
    expectSoundPrefRanges(prefs);
}

}  // namespace game

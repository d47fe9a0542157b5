/*
 * Plays the advertisement when the stored flag is exactly 1, then clears it without checking the
 * outcome.
 */
#include "game/ads/PlayAdAtStartScript.h"

#include "engine/scene/Runtime.h"
#include "game/ads/AdManagerScript.h"

namespace game {

void PlayAdAtStartScript::start() {
    engine::Prefs& prefs = runtime().prefs;
    if (prefs.get("watchAdOrNot") != 1) return;
    AdManagerScript::PlayAdOnInstance();
    prefs.set("watchAdOrNot", 0);
}

}  // namespace game

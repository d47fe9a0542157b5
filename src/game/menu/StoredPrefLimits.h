// The values each stored preference of the game may hold. A preferences file edited by hand or
// damaged may hold others (a colour of 300, a background 7): those read as not stored, with a
// warning, so the game falls back on the key's default instead of wrapping the number into
// another colour or laying no background at all.
#pragma once

namespace engine {
class Prefs;
}

namespace game {

void limitStoredPrefs(engine::Prefs& prefs);

}  // namespace game

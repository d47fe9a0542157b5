// The values the game gives each stored preference. A preferences file edited by hand or
// damaged may hold others (a colour part of 300, a background 7): those are read as they are,
// as the game always read them (a colour part keeps its lowest eight bits, a background that is
// none of the four lays none), with one warning line that says so.
#pragma once

namespace engine {
class Prefs;
}

namespace game {

void expectStoredPrefRanges(engine::Prefs& prefs);

}  // namespace game

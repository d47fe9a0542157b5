// What the player reads for a tile: "Wooden door", "Fence", "Turnip, sprouting". The palette
// shows the chosen tile's name, the more-tiles panel the name of the picture being pressed.
#pragma once

#include <string>

namespace game {

struct TileInfoAsset;

// The name of a tile code; the code's own enumerator name for one without a name of its own.
std::string tileDisplayName(int code);
// A palette choice's name; an eraser says what it clears.
std::string tileChoiceDisplayName(const TileInfoAsset& choice);

}  // namespace game

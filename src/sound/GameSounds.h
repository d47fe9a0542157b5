// Every sound of the game, by name, and how each is made. Effects are short and start softly;
// ambience beds are seamless loops that the mixer plays for as long as their place is near.
// The names are what the game asks for and what --sound-log writes.
#pragma once

#include <string_view>
#include <vector>

#include "sound/Synth.h"

namespace sound {

enum class SoundKind { Effect, Loop };

struct SoundRecipe {
    std::string_view name;
    SoundKind kind;
    Samples (*make)();
};

// Every sound the game can play, effects first, then the ambience beds.
const std::vector<SoundRecipe>& gameSounds();
// The recipe of a name, or null.
const SoundRecipe* findSound(std::string_view name);

// The names, as the game uses them.
namespace names {
// Taps.
inline constexpr std::string_view doorOpen = "door-open", doorClose = "door-close", fireLight = "fire-light",
                                  fireBurnDown = "fire-burn-down", cropGrow = "crop-grow", harvest = "harvest",
                                  tapNothing = "tap-nothing";
// Walking.
inline constexpr std::string_view stepGrass = "step-grass", stepSand = "step-sand", stepDirt = "step-dirt",
                                  stepFloor = "step-floor", splash = "splash", wade = "wade", slide = "slide";
// Painting.
inline constexpr std::string_view paintGround = "paint-ground", paintWater = "paint-water", paintWall = "paint-wall",
                                  paintThing = "paint-thing", paintFill = "paint-fill", paintUndo = "paint-undo",
                                  paintRedo = "paint-redo", paintErase = "paint-erase";
// The menus and panels.
inline constexpr std::string_view uiPress = "ui-press", uiPage = "ui-page", uiDropdownOpen = "ui-dropdown-open",
                                  uiDropdownChoose = "ui-dropdown-choose", uiTextFocus = "ui-text-focus",
                                  saveDone = "save-done", saveFailed = "save-failed",
                                  uiDeleteConfirm = "ui-delete-confirm";
// Birds over grass, now and then.
inline constexpr std::string_view birdChirp = "bird-chirp", birdTrill = "bird-trill";
// Ambience beds.
inline constexpr std::string_view ambienceGrass = "ambience-grass", ambienceWater = "ambience-water",
                                  ambienceWaterfall = "ambience-waterfall", ambienceFire = "ambience-fire",
                                  ambienceLava = "ambience-lava";
}  // namespace names

}  // namespace sound

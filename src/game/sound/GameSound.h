// The game's sound set up on the engine's: every sound of src/sound defined by name, and the
// player's two volumes read from the stored preferences ("soundVolume" for effects and
// "ambienceVolume" for the ambience, 0 to 100, by default 80 and 60). A stored volume
// outside 0 to 100 is reported once and the default is used.
#pragma once

namespace engine {
class Audio;
class Prefs;
class Runtime;
}  // namespace engine

namespace game {

inline constexpr const char* soundVolumeKey = "soundVolume";
inline constexpr const char* ambienceVolumeKey = "ambienceVolume";
inline constexpr int defaultSoundVolume = 80;
inline constexpr int defaultAmbienceVolume = 60;

// The ranges of the two keys (told to the preferences with the other keys' ranges).
void expectSoundPrefRanges(engine::Prefs& prefs);
// The stored volumes, or their defaults.
int storedSoundVolume(const engine::Prefs& prefs);
int storedAmbienceVolume(const engine::Prefs& prefs);

// Defines every sound (none is made yet: see engine::Audio) and applies the stored volumes.
void setUpGameSound(engine::Runtime& runtime);
// The two volumes, 0 to 100: stored, and heard at once.
void setSoundVolume(engine::Runtime& runtime, int volume);
void setAmbienceVolume(engine::Runtime& runtime, int volume);

}  // namespace game

/*
 * Connects the game's sounds and its two volume settings to the engine's audio. Set-up hands over
 * each recipe as a definition, applies the stored volumes and gives the interface cues their
 * sounds. Later changes go through the two setters, which clamp, store and apply a volume in one
 * go. Volumes are whole percentages in the preferences and fractions of one in the audio.
 */
#include "game/sound/GameSound.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "sound/GameSounds.h"

namespace game {

namespace {

// A value outside 0 to 100 (a file edited by hand) is reported by the preferences, and the
// default is heard instead.
int stored(const engine::Prefs& prefs, const char* key, int fallback) {
    if (!prefs.has(key)) return fallback;
    const int v = prefs.get(key);
    // Out of range means the fallback, not the nearest limit: a stored 120 gives 80 for the
    // effects, while clampVolume would make it 100.
    return v >= 0 && v <= 100 ? v : fallback;
}

int clampVolume(int v) { return v < 0 ? 0 : (v > 100 ? 100 : v); }

}  // namespace

void expectSoundPrefRanges(engine::Prefs& prefs) {
    // The 80 and 60 in these texts are typed out, so they have to change together with the two
    // default constants.
    prefs.expectRange(soundVolumeKey, 0, 100, "the sound volume of 80 is used");
    prefs.expectRange(ambienceVolumeKey, 0, 100, "the ambience volume of 60 is used");
}

int storedSoundVolume(const engine::Prefs& prefs) { return stored(prefs, soundVolumeKey, defaultSoundVolume); }
int storedAmbienceVolume(const engine::Prefs& prefs) { return stored(prefs, ambienceVolumeKey, defaultAmbienceVolume); }

void setUpGameSound(engine::Runtime& runtime) {
    std::vector<engine::SoundDefinition> all;
    for (const sound::SoundRecipe& r : sound::gameSounds())
        all.push_back({std::string(r.name), r.kind == sound::SoundKind::Loop, r.make});
    runtime.audio.define(std::move(all));
    runtime.audio.setEffectsVolume(static_cast<float>(storedSoundVolume(runtime.prefs)) / 100.0f);
    runtime.audio.setAmbienceVolume(static_cast<float>(storedAmbienceVolume(runtime.prefs)) / 100.0f);
    using engine::UiCue;
    runtime.audio.setCueSound(UiCue::Press, std::string(sound::names::uiPress));
    runtime.audio.setCueSound(UiCue::DropdownOpen, std::string(sound::names::uiDropdownOpen));
    runtime.audio.setCueSound(UiCue::DropdownChoose, std::string(sound::names::uiDropdownChoose));
    runtime.audio.setCueSound(UiCue::TextFocus, std::string(sound::names::uiTextFocus));
}

void setSoundVolume(engine::Runtime& runtime, int volume) {
    // Clamped before it is stored, so that stored() accepts it on the next run: 130 is kept as 100
    // and applied as 1.0.
    volume = clampVolume(volume);
    runtime.prefs.set(soundVolumeKey, volume);
    runtime.audio.setEffectsVolume(static_cast<float>(volume) / 100.0f);
}

void setAmbienceVolume(engine::Runtime& runtime, int volume) {
    volume = clampVolume(volume);
    runtime.prefs.set(ambienceVolumeKey, volume);
    runtime.audio.setAmbienceVolume(static_cast<float>(volume) / 100.0f);
}

}  // namespace game

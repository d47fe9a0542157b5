/*
 * Stores the avatar colour picked in each button group as three integers in the preferences, and
 * paints it on the group's swatch and avatar. start() finds the swatches and shows what is already
 * stored. After that a newly focused button goes through choose() to apply(), which takes the
 * colour text at the button's position in its group, parses it, stores it and paints it. The
 * single group shares player 1's keys and avatar but has its own buttons, focus and swatch. A
 * group copies the swatch pointers when it is built, so those found by start() reach only groups
 * built after it.
 */
#include "game/menu/PrefsColorScript.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/menu/AvatarColorButton.h"
#include "game/world/NumberForms.h"

namespace game {

PrefsColorScript::PrefsColorScript()
    : colorOptions{"180.032.042", "036.082.059", "223.062.035", "121.058.128",
                   "113.066.059", "253.213.065", "034.028.025"} {}

engine::Color PrefsColorScript::ColorFromStored(int r, int g, int b) {
    // The mask wraps instead of clamping: 256 becomes 0 and -1 becomes 255. In range, 180 gives
    // 180 / 255 = 0.706.
    auto unit = [](int v) { return static_cast<float>(v & 0xFF) / 255.0f; };
    return {unit(r), unit(g), unit(b), 1};
}

std::optional<std::array<int, 3>> PrefsColorScript::ParseColorText(std::string_view text) {
    std::array<int, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = text.find('.');
        // Only the third part may lack a dot after it; substr() with npos then takes all that is
        // left.
        if (dot == std::string_view::npos && i < 2) return std::nullopt;
        const std::string_view part = text.substr(0, dot);
        // Plain decimal digits, as the table is written; leading zeros are part of the form.
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::optional<std::int32_t> v = parseInt32(part);
        if (!v) return std::nullopt;
        // The value is not limited to 255 here. A 300 is returned as it stands, and
        // ColorFromStored() later keeps its low 8 bits, 44.
        rgb[i] = *v;
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return rgb;
}

std::string PrefsColorScript::FormatColor(engine::Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

std::optional<engine::Color> PrefsColorScript::ColorOfText(std::string_view text) {
    const std::optional<std::array<int, 3>> rgb = ParseColorText(text);
    if (!rgb) return std::nullopt;
    return ColorFromStored((*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

// With the seven built-in options, k from 0 to 6 picks from the table, 7 the start colour, and 8
// gives null. The pointer refers to this component's own strings, so it must not be kept across a
// change to colorOptions.
const std::string* PrefsColorScript::colorTextAt(std::string_view prefix, std::size_t k) const {
    if (k < colorOptions.size()) return &colorOptions[k];
    if (k == colorOptions.size()) return prefix == "p2" ? &p2StartColor : &p1StartColor;
    return nullptr;
}

// The button list and the focus are held by reference, so a Group passed by value still changes
// the component's own focus; the swatch and avatar are plain pointer copies.
PrefsColorScript::Group PrefsColorScript::singleGroup() {
    return {"single player", singleModeButtonArray, singleModeFocus, "p1", singleModeColorImage, p1AvatarSprite};
}
PrefsColorScript::Group PrefsColorScript::p1Group() {
    return {"player 1", p1ButtonArray, p1Focus, "p1", p1ColorImage, p1AvatarSprite};
}
PrefsColorScript::Group PrefsColorScript::p2Group() {
    return {"player 2", p2ButtonArray, p2Focus, "p2", p2ColorImage, p2AvatarSprite};
}

void PrefsColorScript::start() {
    auto imageOf = [](engine::SceneObject* o) { return o ? o->getComponent<engine::ui::Image>() : nullptr; };
    p1ColorImage = imageOf(p1PauseMenuColorObject);
    p2ColorImage = imageOf(p2PauseMenuColorObject);
    if (singleModePauseMenuColorObject) singleModeColorImage = imageOf(singleModePauseMenuColorObject);
    // The single player's swatch may be absent, but without either of the other two nothing stored
    // is painted, not even on the avatars.
    if (!p1ColorImage || !p2ColorImage) {
        engine::Log::error(
            "PrefsColorScript: the player 1 and player 2 colour swatches (objects with an image) "
            "must both be set; no stored colour is shown");
        return;
    }
    applyStored("p1", p1ColorImage, p1AvatarSprite);
    applyStored("p2", p2ColorImage, p2AvatarSprite);
}

void PrefsColorScript::applyStored(const char* prefix, engine::ui::Image* swatch, engine::SpriteView* avatar) {
    const engine::Prefs& prefs = runtime().prefs;
    const std::string p = prefix;
    // Red alone says whether a colour was ever chosen.
    if (!prefs.has(p + "PrefsColorR")) return;
    // apply() writes the three keys together, so a stored red comes with its green and blue.
    const engine::Color c =
        ColorFromStored(prefs.get(p + "PrefsColorR"), prefs.get(p + "PrefsColorG"), prefs.get(p + "PrefsColorB"));
    if (swatch) swatch->color = c;
    if (avatar) avatar->color = c;
}

void PrefsColorScript::SingleModeSetSaveFileFocus(AvatarColorButton* newFocus) { choose(singleGroup(), newFocus); }
void PrefsColorScript::P1SetSaveFileFocus(AvatarColorButton* newFocus) { choose(p1Group(), newFocus); }
void PrefsColorScript::P2SetSaveFileFocus(AvatarColorButton* newFocus) { choose(p2Group(), newFocus); }
// Applies the present focus again without moving it, unlike the setters above, which go through
// choose().
void PrefsColorScript::SingleModeNewPrefsColor() { apply(singleGroup()); }
void PrefsColorScript::NewP1PrefsColor() { apply(p1Group()); }
void PrefsColorScript::NewP2PrefsColor() { apply(p2Group()); }

void PrefsColorScript::choose(Group g, AvatarColorButton* newFocus) {
    // The old button is cleared before the new one is told, so that choosing the same button twice
    // ends with OnFocused() and not with the flag cleared. A null newFocus empties the focus, and
    // apply() then logs an error and stores nothing.
    if (g.focus) g.focus->isFocus = false;
    g.focus = newFocus;
    if (newFocus) newFocus->OnFocused();
    apply(g);
}

void PrefsColorScript::apply(Group g) {
    auto it = std::find(g.buttons.begin(), g.buttons.end(), g.focus);
    // The null test is needed beside the search: a null entry in the button list would match a
    // null focus.
    if (!g.focus || it == g.buttons.end()) {
        engine::Log::error(std::string("PrefsColorScript: the chosen ") + g.name +
                           " colour button is not one of the group's buttons; nothing was stored");
        return;
    }
    // The position is the only link between button and colour, so the buttons must stand in table
    // order. Player 1's second button gives k = 1, text "036.082.059", and stores 36, 82 and 59.
    const std::size_t k = static_cast<std::size_t>(it - g.buttons.begin());
    const std::string* textAt = colorTextAt(g.prefix, k);
    if (!textAt) {
        engine::Log::error(std::string("PrefsColorScript: ") + g.name + " colour button " + std::to_string(k) +
                           " has no entry in the colour table; nothing was stored");
        return;
    }
    const std::string& text = *textAt;
    engine::Log::info(text);
    const std::optional<std::array<int, 3>> rgb = ParseColorText(text);
    // Parsing is finished before the first key is set, so a bad text leaves the earlier colour
    // whole.
    if (!rgb) {
        engine::Log::error("PrefsColorScript: colour text \"" + text +
                           "\" does not hold three numbers red.green.blue; nothing was stored");
        return;
    }
    engine::Prefs& prefs = runtime().prefs;
    const std::string p = g.prefix;
    prefs.set(p + "PrefsColorR", (*rgb)[0]);
    prefs.set(p + "PrefsColorG", (*rgb)[1]);
    prefs.set(p + "PrefsColorB", (*rgb)[2]);
    // Converted by the same function as in applyStored(), so the colour painted now is the one
    // shown at the next start.
    const engine::Color c = ColorFromStored((*rgb)[0], (*rgb)[1], (*rgb)[2]);
    engine::Log::info("color: " + FormatColor(c));
    if (g.swatch) g.swatch->color = c;
    if (g.avatar) g.avatar->color = c;
}

}  // namespace game

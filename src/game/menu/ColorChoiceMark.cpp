/*
 * Keeps one mark lit in a row of colour buttons. update() turns the chosen button, or the stored
 * colour while nothing is chosen, into an index and brings the marks in line with it. Buttons,
 * marks and colour table must share one order, since the same index is used across them.
 */
#include "game/menu/ColorChoiceMark.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/menu/PrefsColorScript.h"

namespace game {

int ColorChoiceMark::storedIndex() const {
    const engine::Prefs& prefs = runtime().prefs;
    const std::string p = prefix;
    if (!colours) return -1;
    // Nothing stored: the avatar wears the colour it starts with.
    if (!prefs.has(p + "PrefsColorR")) return static_cast<int>(colours->colorOptions.size());
    const std::array<int, 3> stored{prefs.get(p + "PrefsColorR") & 0xFF, prefs.get(p + "PrefsColorG") & 0xFF,
                                    prefs.get(p + "PrefsColorB") & 0xFF};
    // A null text ends the table; a text that does not parse is passed over and still uses up its
    // index.
    for (std::size_t k = 0; const std::string* text = colours->colorTextAt(prefix, k); ++k) {
        const std::optional<std::array<int, 3>> rgb = PrefsColorScript::ParseColorText(*text);
        // The table's own colour text, lowest eight bits, as the colour is built from it.
        if (rgb && std::array<int, 3>{(*rgb)[0] & 0xFF, (*rgb)[1] & 0xFF, (*rgb)[2] & 0xFF} == stored)
            return static_cast<int>(k);
    }
    return -1;
}

void ColorChoiceMark::update() {
    const AvatarColorButton* chosen = focus ? *focus : nullptr;
    int index = -1;
    if (chosen) {
        auto it = std::find(buttons.begin(), buttons.end(), chosen);
        if (it != buttons.end()) index = static_cast<int>(it - buttons.begin());
    } else {
        index = storedIndex();
    }
    // An index of -1 equals no k, so every mark goes dark; setActive runs just where a mark's
    // state has to change.
    for (std::size_t k = 0; k < marks.size(); ++k)
        if (marks[k] && marks[k]->activeSelf() != (static_cast<int>(k) == index))
            marks[k]->setActive(!marks[k]->activeSelf());
}

}  // namespace game

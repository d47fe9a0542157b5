// Helpers for sessions in the main menu: picking dropdown options, reading a slot button's
// labels, writing a level-names cache.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/ScreenRectSource.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuSaveFileManager.h"
#include "game/menu/SaveFileButton.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "support/TestHost.h"

namespace menu_tests {

inline constexpr const char* kFreshCache =
    "{\"saveFileLvlNames\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"saveFileLvlDescriptions\":[\"\",\"\",\"\",\"\",\"\","
    "\"\",\"\"],\"saveFileExistenceCheck\":[false,false,false,false,false,false,false]}";

// Opens the dropdown and taps option `index`, as a player would.
inline void choose(testing_support::TestHost& host, const std::string& dropdown, int index) {
    host.click(dropdown);
    engine::SceneObject* o = host.scene().find(dropdown);
    ASSERT_NE(o, nullptr) << dropdown;
    auto* list = o->getComponent<engine::ui::Dropdown>();
    ASSERT_TRUE(list && list->isExpanded()) << dropdown << " did not open";
    std::optional<engine::Rect> r = list->optionScreenRect(index);
    ASSERT_TRUE(r.has_value()) << dropdown << " has no option " << index;
    host.mouseDown(r->center());
    host.frame();
    host.mouseUp(r->center());
    host.frame();
}

inline game::MainMenuSaveFileManager& menu(testing_support::TestHost& host) {
    return *host.scene().findComponent<game::MainMenuSaveFileManager>();
}

inline std::string text(testing_support::TestHost& host, const std::string& object) {
    engine::SceneObject* o = host.scene().find(object);
    auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<no label " + object + ">";
}

// Title, name and description of slot button i.
inline std::array<std::string, 3> slotLabels(testing_support::TestHost& host, int slot) {
    game::SaveFileButton* b = menu(host).saveFileButtonScriptArray.at(slot);
    std::array<std::string, 3> out;
    for (int k = 0; k < 3; ++k) out[k] = b->label(k) ? b->label(k)->text : "<missing>";
    return out;
}

inline bool shown(testing_support::TestHost& host, const std::string& object) {
    engine::SceneObject* o = host.scene().find(object);
    return o && o->activeInHierarchy();
}

inline std::string cacheWith(int slot, const std::string& name, const std::string& description) {
    game::ScriptableLvlStringsCache cache;
    game::setLvlStringsCacheEntry(cache, slot, name, description, true);
    return game::serializeLvlStringsCache(cache);
}

// Types into a text field of the menu: tap it, type, let the frame take the text.
inline void typeInto(testing_support::TestHost& host, const std::string& field, const std::string& typed) {
    host.click(field);
    host.type(typed);
    host.frame();
}

}  // namespace menu_tests

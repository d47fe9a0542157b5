// The notice a level scene shows instead of the level when its slot file cannot be read (no
// permission, a directory or a pipe in its place) or another running game has the slot open:
// why, that nothing is saved over the file, and the way back to the menu. It covers everything, so no painting is made
// that could not be kept.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/world/LevelDataManager.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {
// Canvas units of the 1080 x 1920 reference screen.
constexpr engine::Rect kTitle{90, 1300, 900, 150};
constexpr engine::Rect kReason{90, 800, 900, 480};
constexpr engine::Rect kBackButton{290, 550, 500, 180};
}  // namespace

void buildLevelSlotNotice(LevelSceneParts& parts) {
    if (!parts.canvas || !parts.levelData) return;
    game::LevelDataManager& data = *parts.levelData;
    engine::SceneObject& panel = ui::panel(*parts.canvas, "UnreadableSlotPanel", ui::fill, ui::style::sheet);
    panel.getComponent<engine::ui::RectLayout>()->overlay = true;
    engine::ui::Text& title = ui::label(panel, "UnreadableSlotTitle", kTitle,
                                        game::LevelDataManager::unreadableSlotTitleText, ui::style::titleSize);
    title.bold = true;
    data.unreadableSlotTitle = &title;
    data.unreadableSlotLabel = &ui::label(panel, "UnreadableSlotText", kReason, "", ui::style::labelSize);
    ui::button(panel, "UnreadableSlotMainMenuButton", kBackButton, "Main menu").onClick.push_back([&data] {
        data.UnreadableSlotMainMenuButton();
    });
    data.unreadableSlotPanel = &panel;
    panel.setActive(false);
}

}  // namespace scenes

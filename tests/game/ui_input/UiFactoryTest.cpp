// The scene UI builders: where they put things, and what they make.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui_input/MyInputModule.h"
#include "scenes/common/UiFactory.h"

using engine::Rect;
using testing_support::TestHost;
namespace ui = scenes::ui;

namespace {

// Compares within a thousandth, because the rectangles come out of scaled float arithmetic and
// need not match to the last bit.
void expectRectNear(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.w, b.w, 1e-3);
    EXPECT_NEAR(a.h, b.h, 1e-3);
}

TEST(UiFactory, RectanglesAreGivenFromTheParentsOwnCorner) {
    TestHost host(uitest::testScreen());
    host.registerScene(uitest::testScene, [](engine::Scene& s) {
        engine::SceneObject& root = ui::makeCanvasRoot(s);
        engine::SceneObject& menu = ui::panel(root, "Menu", {100, 300, 800, 1200});
        ui::button(menu, "Inner", {50, 100, 300, 200}, "Go");
        ui::group(menu, "Whole", ui::fill);
    });
    host.load(uitest::testScene);
    host.frame();
    // Half-size screen: pixels are half the canvas units.
    expectRectNear(*host.screenRectOf("Menu"), {50, 150, 400, 600});
    // Inner's corner is its own offset plus the menu's: (100 + 50, 300 + 100) = (150, 400) in
    // canvas units, which is (75, 200) in pixels, and 300 x 200 becomes 150 x 100.
    expectRectNear(*host.screenRectOf("Inner"), {75, 200, 150, 100});
    expectRectNear(*host.screenRectOf("Whole"), *host.screenRectOf("Menu"));
    // The button's label fills it.
    engine::SceneObject* label = host.scene().find("Inner")->findChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<engine::ui::Text>()->text, "Go");
}

TEST(UiFactory, TheCanvasRootRunsTheGamesInputModule) {
    TestHost host(uitest::testScreen());
    int clicks = 0;
    host.registerScene(uitest::testScene, [&clicks](engine::Scene& s) {
        engine::SceneObject& root = ui::makeCanvasRoot(s);
        ui::button(root, "Go", {100, 100, 400, 200}, "Go").onClick.push_back([&clicks] { ++clicks; });
    });
    host.load(uitest::testScene);
    // A real click rather than a direct call of onClick: it reaches the button only when the
    // canvas root has brought a working input module with it.
    host.click("Go");
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(ui::inputModuleOf(host.scene()), nullptr);
    EXPECT_EQ(host.scene().service<engine::ui::EventSystem>().currentModule(), ui::inputModuleOf(host.scene()));
}

TEST(UiFactory, LevelTextRefusesOnlyTheFieldSeparator) {
    // The last two lie outside ASCII, so accented letters and other scripts are allowed in a
    // level's texts.
    for (char32_t c : {U'a', U'Q', U' ', U'.', U',', U'\u00e9', U'\u6c34'})
        EXPECT_TRUE(ui::levelTextCharacter(c)) << static_cast<unsigned>(c);
    // The name field in the widget tests carries this filter, and there the bar is dropped out of
    // the typed text.
    EXPECT_FALSE(ui::levelTextCharacter(U'|'));
}

}  // namespace

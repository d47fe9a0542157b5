// The real single-player level drawn frame by frame on a software renderer: under the black
// panel it starts behind, the text of every panel is made, so the first frame of draw mode, of
// the more-tiles panel and of the pause menu renders no line of text anew (no hitch when the
// player first opens them).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "support/TestHost.h"

namespace {

class FirstFrames : public render_test::RenderFixture {
protected:
    FirstFrames() : RenderFixture(testing_support::HostOptions{.width = width, .height = height}) {}

    // One frame of the game and its drawing; the lines of text it rendered anew.
    int frame() {
        host.frame();
        renderer->render(host.scene(), host.rt(), width, height);
        return renderer->stats().textLinesMade;
    }
    // A click on a UI object, and a few frames after it: the lines of text made meanwhile.
    int clickAndLook(const std::string& name) {
        const std::optional<engine::Rect> r = host.screenRectOf(name);
        EXPECT_TRUE(r) << name << " is not on screen";
        if (!r) return -1;
        host.mouseDown(r->center());
        int made = frame();
        host.mouseUp(r->center());
        for (int i = 0; i < 5; ++i) made += frame();
        return made;
    }
};

TEST_F(FirstFrames, NoPanelsFirstFrameRendersTextAnew) {
    host.writeFile("SaveFileSlot0_json.txt", "Garden|A pond|0Q0Q-10|15|11.0.0,");
    host.load(1);
    int madeUnderCover = 0;
    bool prepared = false;
    for (int i = 0; i < 300; ++i) {
        madeUnderCover += frame();
        prepared = prepared || renderer->stats().uiPrepared;
        if (!renderer->stats().worldHidden) break;
    }
    ASSERT_FALSE(renderer->stats().worldHidden) << "the start panel lifts";
    EXPECT_TRUE(prepared);
    EXPECT_GT(madeUnderCover, 30) << "the texts of the HUD, the palette, the panel and the menu";

    struct Step {
        const char* click;
        const char* opens;
    };
    const Step steps[] = {{"DrawModeToggle", "Palette"},
                          {"MoreTilesPanelToggle", "MoreTilesPanel"},
                          {"NextOption", "MoreTilesPage1"},
                          {"MoreTilesPanelToggle", "Palette"},
                          {"PauseMenuToggle", "PauseMenu"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        EXPECT_EQ(clickAndLook(s.click), 0);
        engine::SceneObject* opened = host.scene().find(s.opens);
        ASSERT_TRUE(opened && opened->activeInHierarchy());
    }
}

}  // namespace

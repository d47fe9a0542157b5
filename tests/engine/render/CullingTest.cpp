// What the renderer leaves out because nobody could see it: the sky under tiles that hide
// the whole view, and the world (with the UI drawn before it) under an opaque full-screen
// panel. Whatever shows through must still be drawn.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/render/Sky.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace render_test {
namespace {

class CullingTest : public RenderFixture {
public:
    engine::PlainTile grass, glass;
    void SetUp() override {
        RenderFixture::SetUp();
        grass.sprite = solidSprite(40, 160, 40);
        // A see-through picture: half of every pixel shows what lies under it.
        glass.sprite =
            engine::SpriteAtlas::shared().add(engine::Image(32, 32, engine::packRgba(250, 250, 250, 128)), "glass");
    }
    // The camera sees cells -9..8 across and -16..15 up (an 8.4 x 15 view around 0.5, 0.5).
    void loadSkyScene() {
        loadScene(0.5f, 0.5f, 15, [](engine::Scene& s) { s.service<engine::Sky>(); });
    }
    void fill(engine::CellLayer& layer, const engine::TileAsset& tile, int x0, int x1, int y0, int y1) {
        layer.fill({{x0, y0, 0}, {x1, y1, 0}}, &tile);
    }
    const engine::SceneRenderer::Stats& stats() { return renderer->stats(); }
};

TEST_F(CullingTest, TheSkyIsDrawnWhereverAnythingOfItCouldShow) {
    struct Case {
        const char* what;
        std::function<void(CullingTest&, engine::CellLayer& ground, engine::CellLayer& top)> paint;
        int skies;
    };
    const Case cases[] = {
        {"opaque ground over the whole view",
         [](CullingTest& t, auto& g, auto&) { t.fill(g, t.grass, -20, 20, -20, 20); }, 0},
        {"the view's cells exactly", [](CullingTest& t, auto& g, auto&) { t.fill(g, t.grass, -8, 8, -15, 15); }, 0},
        {"one cell short at the left edge",
         [](CullingTest& t, auto& g, auto&) {
             t.fill(g, t.grass, -8, 8, -15, 15);
             g.set({-8, 3, 0}, nullptr);
         },
         1},
        {"one cell short just outside the view",
         [](CullingTest& t, auto& g, auto&) {
             t.fill(g, t.grass, -9, 9, -16, 16);
             g.set({-9, 3, 0}, nullptr);
         },
         0},
        {"see-through tiles only", [](CullingTest& t, auto&, auto& top) { t.fill(top, t.glass, -20, 20, -20, 20); }, 1},
        {"see-through tiles over opaque ground",
         [](CullingTest& t, auto& g, auto& top) {
             t.fill(g, t.grass, -20, 20, -20, 20);
             t.fill(top, t.glass, -20, 20, -20, 20);
         },
         0},
        {"opaque ground on a half see-through layer",
         [](CullingTest& t, auto& g, auto&) {
             t.fill(g, t.grass, -20, 20, -20, 20);
             g.tint = {1, 1, 1, 0.5f};
         },
         1},
        {"nothing at all", [](CullingTest&, auto&, auto&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSkyScene();
        engine::CellLayer& ground = addLayer("Ground", 0);
        engine::CellLayer& top = addLayer("Collider", 5);
        c.paint(*this, ground, top);
        draw();
        EXPECT_EQ(stats().skies, c.skies);
    }
}

TEST_F(CullingTest, ZoomedOutPastTheWorldTheSkyShowsAroundIt) {
    loadSkyScene();
    fill(addLayer("Ground", 0), grass, -100, 100, -100, 100);
    camera().orthographicSize = 100;  // 112 x 200 cells: the world's top and bottom edges show
    // Now the view runs from y -40 to 160 at 4.8 pixels a unit, while the tiles end at y 101. Row
    // 955 is y 60 + 475 / 4.8 = 159, in the sky; row 400 is about y 43, on the grass.
    camera().object().setPosition({0, 60, -10});
    draw();
    EXPECT_EQ(stats().skies, 1);
    EXPECT_FALSE(near(pixel(270, 955), 40, 160, 40)) << "above the world's top row";
    EXPECT_TRUE(near(pixel(270, 400), 40, 160, 40));
}

// A canvas with a panel filling the screen (colour `panel`) and, over it, a small square.
class CoverTest : public CullingTest {
public:
    // Both pointers belong to the scene buildUi() last filled. Loading another scene leaves them
    // stale until buildUi() runs again, which loadWorld() sees to.
    engine::ui::Image* panel = nullptr;
    engine::SceneObject* panelObject = nullptr;
    void buildUi() {
        engine::SceneObject& canvasObject = host.scene().createObject("Canvas");
        canvasObject.addComponent<engine::ui::Canvas>();
        canvasObject.addComponent<engine::ui::RectLayout>().stretchToParent();
        panelObject = &host.scene().createObject("Panel", &canvasObject);
        panelObject->addComponent<engine::ui::RectLayout>().stretchToParent();
        panel = &panelObject->addComponent<engine::ui::Image>();
        // Full alpha and no picture: the cases below each spoil one condition of a complete cover.
        // On screen the colour is about (25, 25, 153).
        panel->color = {0.1f, 0.1f, 0.6f, 1};
        // A child of the panel and centred on it, so it shows that what is drawn after the cover
        // survives.
        engine::SceneObject& square = host.scene().createObject("Square", panelObject);
        square.addComponent<engine::ui::RectLayout>().setFixed({0.5f, 0.5f}, {200, 200});
        square.addComponent<engine::ui::Image>().color = {1, 1, 1, 1};
    }
    void loadWorld() {
        loadSkyScene();
        fill(addLayer("Ground", 0), grass, -20, 20, -20, 20);
        buildUi();
    }
};

TEST_F(CoverTest, AnOpaqueFullScreenPanelHidesTheWorldAndOnlyThat) {
    loadWorld();
    draw();
    EXPECT_TRUE(stats().worldHidden);
    // The saving is the whole camera pass, not just the tiles: no camera is counted and no chunk
    // is drawn.
    EXPECT_EQ(stats().cameras, 0);
    EXPECT_EQ(stats().tiles.chunksDrawn, 0);
    EXPECT_TRUE(near(pixel(20, 20), 25, 25, 153)) << "the panel";
    EXPECT_TRUE(near(pixel(270, 480), 255, 255, 255)) << "what lies on the panel is drawn";
}

// The black panel a level starts behind: the pictures of every view are made under it, the
// draw camera's too though its object is hidden, so the first frame each view shows makes none,
// with pictures of the chunk's size on screen or from the pyramid (where a GPU draws), at a
// zoom where the two differ.
TEST_F(CoverTest, UnderACoverThePicturesOfEveryViewAreMadeAheadOfTheirFirstFrame) {
    for (bool pyramid : {false, true}) {
        SCOPED_TRACE(pyramid ? "pyramid" : "exact sizes");
        loadWorld();
        renderer->chunks().clear();
        renderer->chunks().pyramid = pyramid;
        camera().orthographicSize = 22;  // a chunk 349 pixels a side on screen, between two levels
        engine::SceneObject& drawCam = host.scene().createObject("Draw Camera");
        drawCam.setPosition({12, 9, -10});
        drawCam.addComponent<engine::Camera>().orthographicSize = camera().orthographicSize;
        drawCam.setActive(false);
        draw();
        EXPECT_EQ(stats().tiles.chunksDrawn, 0) << "nothing shows under the cover";
        EXPECT_GT(stats().tiles.picturesDrawn, 0);
        draw();
        EXPECT_EQ(stats().tiles.picturesDrawn, 0) << "made once";

        panelObject->setActive(false);
        draw();
        EXPECT_GT(stats().tiles.chunksDrawn, 0);
        EXPECT_EQ(stats().tiles.picturesDrawn, 0) << "the play camera's first frame";
        camera().object().setActive(false);
        drawCam.setActive(true);
        draw();
        EXPECT_GT(stats().tiles.chunksDrawn, 0);
        EXPECT_EQ(stats().tiles.picturesDrawn, 0) << "the draw camera's first frame";
    }
}

// Under a cover the text of every panel is made too, the hidden ones' (a palette, a menu not
// yet opened) and the other word of a two-way button, once for the scene: the first frame a
// panel shows renders no line of text anew. A text nobody gave beforehand is made when shown.
TEST_F(CoverTest, UnderACoverTheTextOfEveryPanelShownOrHiddenIsMadeAheadOfItsFirstFrame) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "a scene" : "the next scene, in the same renderer");
        loadWorld();
        engine::SceneObject& canvas = *host.scene().find("Canvas");
        // Words of this run only: the font cache outlives the scene.
        const std::string n = std::to_string(run);
        auto label = [&](engine::SceneObject& parent, const char* name, const std::string& text) -> engine::ui::Text& {
            engine::SceneObject& o = host.scene().createObject(name, &parent);
            o.addComponent<engine::ui::RectLayout>().setFixed({0.5f, 0.5f}, {400, 100});
            auto& t = o.addComponent<engine::ui::Text>();
            t.text = text;
            return t;
        };
        label(*panelObject, "Title", "Paused " + n);
        engine::SceneObject& palette = host.scene().createObject("Palette", &canvas);
        palette.addComponent<engine::ui::RectLayout>().stretchToParent();
        engine::ui::Text& chosen = label(palette, "ChosenName", "Grass " + n);
        engine::ui::Text& draw = label(palette, "DrawLabel", "Draw " + n);
        draw.alsoShown = {"Play " + n};
        engine::SceneObject& page = host.scene().createObject("Page", &palette);
        page.addComponent<engine::ui::RectLayout>().stretchToParent();
        label(page, "PageNumber", "1 / 9 " + n).bold = true;
        page.setActive(false);
        palette.setActive(false);

        this->draw();
        EXPECT_TRUE(stats().worldHidden);
        EXPECT_TRUE(stats().uiPrepared);
        EXPECT_EQ(stats().textLinesMade, 5);
        this->draw();
        EXPECT_FALSE(stats().uiPrepared) << "once a scene";
        EXPECT_EQ(stats().textLinesMade, 0);

        panelObject->setActive(false);
        palette.setActive(true);
        page.setActive(true);
        this->draw();
        EXPECT_FALSE(stats().worldHidden);
        EXPECT_EQ(stats().textLinesMade, 0) << "the palette's first frame";
        draw.text = "Play " + n;
        this->draw();
        EXPECT_EQ(stats().textLinesMade, 0) << "the button's other word";
        chosen.text = "Sand " + n;
        this->draw();
        EXPECT_EQ(stats().textLinesMade, 1) << "a name the palette had not shown before";
    }
}

TEST_F(CoverTest, TheWorldIsDrawnUnderAnythingItShowsThrough) {
    struct Case {
        const char* what;
        // Applied to a freshly built, fully covering panel, so each case differs from the hidden
        // world in one respect.
        std::function<void(CoverTest&)> change;
    };
    const Case cases[] = {
        {"a panel 90% opaque (the saving cover)", [](CoverTest& t) { t.panel->color.a = 0.9f; }},
        {"a panel group fading the panel",
         [](CoverTest& t) { t.panelObject->addComponent<engine::ui::PanelGroup>().alpha = 0.5f; }},
        {"a hidden panel", [](CoverTest& t) { t.panelObject->setActive(false); }},
        {"a panel short of the screen's edge",
         [](CoverTest& t) {
             // Still centred but narrower than the screen, leaving a strip of world at each side.
             t.panelObject->getComponent<engine::ui::RectLayout>()->setFixed({0.5f, 0.5f}, {1000, 1920});
         }},
        {"a picture instead of a plain colour", [](CoverTest& t) { t.panel->sprite = t.glass.sprite; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the change, which works through the panel pointers this sets anew.
        loadWorld();
        c.change(*this);
        draw();
        EXPECT_FALSE(stats().worldHidden);
        EXPECT_EQ(stats().cameras, 1);
        EXPECT_GT(stats().tiles.chunksDrawn, 0);
    }
}

}  // namespace
}  // namespace render_test

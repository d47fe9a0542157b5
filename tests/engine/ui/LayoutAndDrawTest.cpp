// Rectangles, canvas scaling, raycasts and drawing order of the UI tree.
#include <gtest/gtest.h>

#include "engine/draw/Painter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiTestKit.h"

using engine::Rect;
using engine::Vec2;
using testing_support::TestHost;
namespace eui = engine::ui;

namespace {

// Writes down what the UI asks to draw.
class RecordingPainter : public engine::Painter {
public:
    // One entry for each drawing call, in the order made. Rectangles arrive in screen pixels, and
    // clips are ignored, so they are recorded uncut.
    struct Call {
        std::string what;  // "rect", "sprite", "text", "outline"
        Rect where;
        engine::Color color;
        std::string text;
    };
    std::vector<Call> calls;
    void fillRect(Rect r, engine::Color c) override { calls.push_back({"rect", r, c, {}}); }
    void outlineRect(Rect r, engine::Color c, float) override { calls.push_back({"outline", r, c, {}}); }
    void sprite(engine::SpriteId, Rect r, engine::Color c) override { calls.push_back({"sprite", r, c, {}}); }
    void text(std::string_view s, Rect r, const engine::TextStyle& st) override {
        calls.push_back({"text", r, st.color, std::string(s)});
    }
    // A made-up font in which each byte is half as wide as the text is high: "Hello" at size 20
    // measures 50 x 20. Layout then depends on no real font.
    Vec2 measureText(std::string_view s, float size) override { return {size * 0.5f * s.size(), size}; }
    void pushClip(Rect) override {}
    void popClip() override {}
};

// The engine alone, without the game's UI builders: a canvas root and plain rectangles placed
// by their lower-left corner in the parent, in canvas units.
engine::SceneObject& makeRoot(engine::Scene& s) {
    engine::SceneObject& root = s.createObject("Canvas");
    root.addComponent<eui::RectLayout>().stretchToParent();
    root.addComponent<eui::Canvas>();
    s.service<eui::EventSystem>();
    return root;
}

// Both anchors sit on the parent's lower-left corner, so size is the full size and not an addition
// to a stretched area. With the pivot there too, anchoredPosition is the lower-left corner of the
// box.
engine::SceneObject& box(engine::SceneObject& parent, const std::string& name, Rect r) {
    engine::SceneObject& o = parent.scene().createObject(name, &parent);
    auto& rt = o.addComponent<eui::RectLayout>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.size = {r.w, r.h};
    return o;
}

// Alpha is below 1, so a fade has to multiply it: 0.8 at half strength gives 0.4, which a fade
// that overwrote it with 0.5 would miss.
const engine::Color panelColour{0.2f, 0.3f, 0.4f, 0.8f};

engine::SceneObject& panel(engine::SceneObject& parent, const std::string& name, Rect r) {
    engine::SceneObject& o = box(parent, name, r);
    auto& img = o.addComponent<eui::Image>();
    // The recorder ignores the id, so no atlas is needed. Having a sprite makes the image arrive
    // as a "sprite" call; one without it arrives as "rect".
    img.sprite = 7;
    img.color = panelColour;
    return o;
}

eui::Button& button(engine::SceneObject& parent, const std::string& name, Rect r) {
    engine::SceneObject& o = panel(parent, name, r);
    auto& b = o.addComponent<eui::Button>();
    b.lookImage = o.getComponent<eui::Image>();
    return b;
}

void expectRectNear(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.w, b.w, 1e-3);
    EXPECT_NEAR(a.h, b.h, 1e-3);
}

TEST(RectLayout, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    TestHost host(uitest::testScreen());
    host.registerScene(uitest::testScene, [](engine::Scene& s) { makeRoot(s); });
    host.load(uitest::testScene);
    engine::Scene& s = host.scene();
    engine::SceneObject& canvas = *s.find("Canvas");
    engine::SceneObject& parentObj = s.createObject("Parent", &canvas);
    auto& parent = parentObj.addComponent<eui::RectLayout>();
    parent.anchorMin = parent.anchorMax = {0, 0};
    parent.pivot = {0, 0};
    parent.anchoredPosition = {100, 200};
    parent.size = {400, 300};
    engine::SceneObject& childObj = s.createObject("Child", &parentObj);
    auto& child = childObj.addComponent<eui::RectLayout>();

    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // canvas units
    };
    // The anchors span an area of the parent, size is added to that area, and the pivot says which
    // point of the result stays put. For the inset case 400 - 40 = 360 wide and 300 - 20 = 280
    // high; the pivot is central, so half of each inset goes to either side and the corner moves
    // from (100, 200) to (120, 210).
    const Case cases[] = {
        {"centred fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {400, 450, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 210, 360, 280}},
        {"stretched across, fixed height at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 440, 400, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One child is reused for all cases with no frame run in between, so rect() must follow
        // the fields as they are now, not a layout worked out earlier.
        child.anchorMin = c.anchorMin;
        child.anchorMax = c.anchorMax;
        child.pivot = c.pivot;
        child.anchoredPosition = c.pos;
        child.size = c.size;
        expectRectNear(child.rect(), c.expected);
        // 540 x 960 is half the reference phone: screen pixels are half the canvas units.
        auto sr = child.screenRect();
        ASSERT_TRUE(sr);
        expectRectNear(*sr, {c.expected.x / 2, c.expected.y / 2, c.expected.w / 2, c.expected.h / 2});
    }
    // Only the parent is switched off; the child loses its screen rectangle because an ancestor is
    // hidden.
    parentObj.setActive(false);
    EXPECT_FALSE(child.screenRect()) << "a hidden object has no place on screen";
}

TEST(RectLayout, CanvasKeepsTheReferenceInsideTheScreenAndGrowsAlongTheLongerSide) {
    struct Case {
        int w, h;
        float scale;
        Vec2 canvas;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1280 x 720 these are 1.185
    // and 0.375, so 0.375 wins: the canvas is 1920 high and 1280 / 0.375, about 3413, wide.
    for (Case c : {Case{540, 960, 0.5f, {1080, 1920}}, Case{1080, 2400, 1, {1080, 2400}},
                   Case{1280, 720, 0.375f, {1280 / 0.375f, 1920}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto opts = uitest::testScreen();
        opts.width = c.w;
        opts.height = c.h;
        TestHost host(opts);
        host.registerScene(uitest::testScene, [](engine::Scene& s) {
            engine::SceneObject& root = makeRoot(s);
            engine::SceneObject& wide = root.scene().createObject("Wide", &root);
            // Anchored at the point of the canvas where it sits on the reference phone.
            wide.addComponent<eui::RectLayout>().setFixed({540.0f / 1080, 200.0f / 1920}, {900, 200});
            wide.addComponent<eui::Image>();
        });
        host.load(uitest::testScene);
        host.frame();
        auto* canvas = host.scene().findComponent<eui::Canvas>();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_NEAR(canvas->canvasSize().x, c.canvas.x, 0.01);
        EXPECT_NEAR(canvas->canvasSize().y, c.canvas.y, 0.01);
        // A control keeps its size in canvas units and its relative place on the screen.
        auto r = host.screenRectOf("Wide");
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->w, 900 * c.scale, 0.01);
        // Compared as a share of the screen, because the anchor is a fraction of the canvas: the
        // centre stays at one half across however wide the canvas grows.
        EXPECT_NEAR(r->center().x / c.w, 540.0f / 1080, 1e-4);
        EXPECT_NEAR(r->center().y / c.h, 200.0f / 1920, 1e-4);
    }
}

// Filled by buildStack while the scene loads. The scene owns the objects, so the pointers hold
// only as long as the host keeps that scene.
struct Stack {
    engine::SceneObject* back = nullptr;
    engine::SceneObject* front = nullptr;
    engine::SceneObject* ghost = nullptr;
    engine::SceneObject* caption = nullptr;
};

// Two overlapping panels (front drawn last), a see-through panel group, and a label.
void buildStack(engine::Scene& s, Stack& out) {
    engine::SceneObject& root = makeRoot(s);
    // Creation order is sibling order, and so drawing order. Back and Front share the square from
    // 400 to 700 on both axes, where the raycast has to choose.
    out.back = &panel(root, "Back", {100, 100, 600, 600});
    out.front = &panel(root, "Front", {400, 400, 600, 600});
    out.ghost = &panel(root, "Ghost", {100, 1200, 600, 400});
    auto& g = out.ghost->addComponent<eui::PanelGroup>();
    g.blocksRaycasts = false;
    g.alpha = 0.5f;
    // The child has no panel group of its own; both its fade and its letting touches through must
    // come from Ghost.
    panel(*out.ghost, "GhostChild", {100, 100, 200, 200});
    out.caption = &box(root, "Caption", {100, 1700, 600, 100});
    out.caption->addComponent<eui::Text>().text = "Hello";
}

TEST(Raycast, FindsTheTopMostTargetAndSkipsHiddenSeeThroughAndLabels) {
    TestHost host(uitest::testScreen());
    Stack st;
    host.registerScene(uitest::testScene, [&st](engine::Scene& s) { buildStack(s, st); });
    host.load(uitest::testScene);
    host.frame();
    auto& es = host.scene().service<eui::EventSystem>();
    auto hit = [&](Vec2 canvasPoint) -> engine::SceneObject* {
        // Test points are in canvas units but raycast takes screen pixels, which are half as large
        // on this screen.
        auto h = es.raycast(canvasPoint * 0.5f);
        return h ? h->object : nullptr;
    };
    EXPECT_EQ(hit({200, 200}), st.back);
    EXPECT_EQ(hit({500, 500}), st.front) << "the later sibling lies on top";
    EXPECT_EQ(hit({900, 900}), st.front);
    // The point lies within Ghost and on the edge of its child, which starts at 100 + 100 = 200
    // across and 1200 + 100 = 1300 up.
    EXPECT_EQ(hit({300, 1300}), nullptr) << "a panel group that lets touches through";
    EXPECT_EQ(hit({300, 1750}), nullptr) << "labels catch nothing";
    EXPECT_EQ(hit({1050, 50}), nullptr);
    // No frame runs before the next raycast, so hiding must count at once.
    st.front->setActive(false);
    EXPECT_EQ(hit({500, 500}), st.back) << "hidden objects are not hit";
}

TEST(Draw, PaintsInTreeOrderSkipsHiddenAndFadesPanelGroups) {
    TestHost host(uitest::testScreen());
    Stack st;
    host.registerScene(uitest::testScene, [&st](engine::Scene& s) { buildStack(s, st); });
    host.load(uitest::testScene);
    host.frame();
    st.front->setActive(false);
    RecordingPainter p;
    eui::drawCanvases(host.scene(), p);
    std::vector<std::string> order;
    for (auto& c : p.calls) order.push_back(c.what + (c.text.empty() ? "" : ":" + c.text));
    // The sprites are Back, Ghost and GhostChild, in that order, and the indices below rely on it.
    // Front would have been a fourth.
    EXPECT_EQ(order, (std::vector<std::string>{"sprite", "sprite", "sprite", "text:Hello"}));
    expectRectNear(p.calls[0].where, {50, 50, 300, 300});
    // A nested object is drawn exactly where it says it is on screen.
    expectRectNear(p.calls[2].where, *host.scene().find("GhostChild")->getComponent<eui::RectLayout>()->screenRect());
    // Offsets add up in canvas units and are then halved: (100 + 100, 1200 + 100) gives (200,
    // 1300), which is (100, 650) on screen.
    expectRectNear(p.calls[2].where, {100, 650, 100, 100});
    // Ghost and its child are half transparent.
    EXPECT_FLOAT_EQ(p.calls[1].color.a, panelColour.a * 0.5f);
    EXPECT_FLOAT_EQ(p.calls[2].color.a, panelColour.a * 0.5f);
}

TEST(Draw, OverlaysComeLastAndAreHitFirst) {
    TestHost host(uitest::testScreen());
    host.registerScene(uitest::testScene, [](engine::Scene& s) {
        engine::SceneObject& root = makeRoot(s);
        // Made before the button, so plain tree order would draw it underneath and hit it last.
        // Only the overlay flag can turn that round.
        auto& menu = box(root, "Menu", {});
        auto& rt = *menu.getComponent<eui::RectLayout>();
        rt.stretchToParent();
        rt.overlay = true;
        menu.addComponent<eui::Image>();
        button(root, "Later", {100, 100, 400, 200});
    });
    host.load(uitest::testScene);
    host.frame();
    RecordingPainter p;
    eui::drawCanvases(host.scene(), p);
    ASSERT_FALSE(p.calls.empty());
    EXPECT_EQ(p.calls.back().what, "rect") << "the full-screen menu is drawn over the later button";
    auto& es = host.scene().service<eui::EventSystem>();
    // Pixel (150, 100) is canvas point (300, 200), inside the button as well, so the menu wins by
    // order and not because nothing else is there.
    EXPECT_EQ(es.raycast({150, 100})->object, host.scene().find("Menu"));
}

TEST(Draw, ASelectedControlWearsARingUnderItsPicture) {
    TestHost host(uitest::testScreen());
    eui::Button* b = nullptr;
    host.registerScene(uitest::testScene, [&b](engine::Scene& s) {
        b = &button(makeRoot(s), "B", {100, 100, 400, 200});
    });
    host.load(uitest::testScene);
    host.frame();
    RecordingPainter before;
    eui::drawCanvases(host.scene(), before);
    // The unselected button draws its picture alone, which shows that the extra call after
    // select() is the ring.
    ASSERT_EQ(before.calls.size(), 1u);
    b->select();
    RecordingPainter after;
    eui::drawCanvases(host.scene(), after);
    ASSERT_EQ(after.calls.size(), 2u);
    EXPECT_EQ(after.calls[0].color, b->selectedOutline);
    const float w = b->selectedOutlineWidth / 2;  // half-size screen
    // The ring's width is in canvas units too, so it is halved like the rest. The rectangle grows
    // by w on each side, hence 2 * w on width and height.
    expectRectNear(after.calls[0].where, {50 - w, 50 - w, 200 + 2 * w, 100 + 2 * w});
    expectRectNear(after.calls[1].where, {50, 50, 200, 100});
}

TEST(Selection, DeselectComesBeforeSelectAndNestedChangesAreRefused) {
    TestHost host(uitest::testScreen());
    auto log = uitest::newLog();
    eui::Button* a = nullptr;
    eui::Button* b = nullptr;
    host.registerScene(uitest::testScene, [&](engine::Scene& s) {
        engine::SceneObject& root = makeRoot(s);
        a = &button(root, "A", {100, 100, 300, 200});
        b = &button(root, "B", {500, 100, 300, 200});
        // Both recorders write into one log, so the order of events between the two controls can
        // be checked, not just each control's own.
        a->object().addComponent<uitest::NavRecorder>(log);
        b->object().addComponent<uitest::NavRecorder>(log);
    });
    host.load(uitest::testScene);
    host.frame();
    // A control that grabs the selection back while losing it must not start a tug of war.
    a->onDeselected.push_back([&] { a->select(); });
    a->select();
    b->select();
    // While b is being selected, a's callback asks for the selection again. That call must be
    // dropped: a second "A:select" in the log would mean it got through.
    EXPECT_EQ(*log, (std::vector<std::string>{"A:select", "A:deselect", "B:select"}));
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(b->state(), eui::SelectionState::Selected);
    EXPECT_EQ(a->state(), eui::SelectionState::Normal);
    b->setInteractable(false);
    // Disabled takes precedence over Selected: b was the selected control until now, yet its state
    // reads Disabled.
    EXPECT_EQ(b->state(), eui::SelectionState::Disabled);
}

}  // namespace

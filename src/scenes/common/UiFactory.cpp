/*
 * Builds UI controls as objects of a scene, each from a rectangle given relative to its parent.
 * The builders create a child, place it, then add and style its components; compound controls
 * build their pictures and texts with the same builders, one level deeper. Placement works against
 * the reference screen whatever the window's size, so a parent must have its own place before its
 * children are added. The returned references let a caller adjust a control further.
 */
#include "scenes/common/UiFactory.h"

#include <algorithm>

#include "art/TileArt.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/ui_input/MyInputModule.h"

namespace scenes::ui {

using engine::Rect;
using engine::SceneObject;
namespace eui = engine::ui;

namespace {

// Shared by rounded backgrounds and the dropdown's open list, so their corners match.
constexpr float cornerRadius = 36;

void rounded(eui::Image& img) {
    img.sprite = art::uiRoundedPanel();
    img.cornerSprite = art::uiCircle();
    img.cornerRadius = cornerRadius;
}

// Exact comparison works because the marker's values are passed on unchanged and never computed.
bool isFill(Rect r) { return r.x == fill.x && r.y == fill.y && r.w == fill.w && r.h == fill.h; }

// The parent's rectangle as laid out on the reference screen.
Rect designRectOf(const SceneObject* parent) {
    // Without a parent, or with one that has no layout, the whole reference screen stands in for
    // it.
    if (parent)
        if (auto* rt = parent->getComponent<eui::RectLayout>()) return rt->rectFor(eui::Canvas::referenceResolution);
    return {0, 0, eui::Canvas::referenceResolution.x, eui::Canvas::referenceResolution.y};
}

// The object is created under its parent first, because placing it reads the parent's size.
SceneObject& child(SceneObject& parent, const std::string& name, Rect rect) {
    SceneObject& o = parent.scene().createObject(name, &parent);
    place(o, rect);
    return o;
}

}  // namespace

SceneObject& makeCanvasRoot(engine::Scene& scene) {
    SceneObject& root = scene.createObject("Canvas");
    root.addComponent<eui::RectLayout>().stretchToParent();
    root.addComponent<eui::Canvas>();
    SceneObject& events = scene.createObject("EventSystem");
    events.addComponent<game::MyInputModule>();
    scene.service<eui::EventSystem>();
    return root;
}

game::MyInputModule* inputModuleOf(engine::Scene& scene) { return scene.findComponent<game::MyInputModule>(); }

eui::RectLayout& place(SceneObject& object, Rect rect) {
    auto* rt = object.getComponent<eui::RectLayout>();
    if (!rt) rt = &object.addComponent<eui::RectLayout>();
    // Tested before any arithmetic: the marker's -1 values are no real position or size.
    if (isFill(rect)) {
        rt->stretchToParent();
        return *rt;
    }
    const Rect p = designRectOf(object.parent());
    const engine::Vec2 c = rect.center();
    // The rectangle is given relative to the parent's lower-left corner.
    const engine::Vec2 anchor{p.w > 0 ? c.x / p.w : 0.5f, p.h > 0 ? c.y / p.h : 0.5f};
    rt->setFixed(anchor, {rect.w, rect.h});
    return *rt;
}

// Does nothing to an object without a layout. For example, an object centred at (90, 1830) in a
// 1080 x 1920 parent, pinned to {0, 1}, gets the offset (90, -90) from the corner at (0, 1920).
void pinTo(SceneObject& object, engine::Vec2 anchor) {
    auto* rt = object.getComponent<eui::RectLayout>();
    if (!rt) return;
    const Rect p = designRectOf(object.parent());
    // Read before the anchors change, since the offset must come from the place the object has
    // now.
    const Rect r = rt->rectFor(eui::Canvas::referenceResolution);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = r.center() - engine::Vec2{p.x + anchor.x * p.w, p.y + anchor.y * p.h};
}

SceneObject& group(SceneObject& parent, const std::string& name, Rect rect) { return child(parent, name, rect); }

SceneObject& panel(SceneObject& parent, const std::string& name, Rect rect, engine::Color color) {
    SceneObject& o = child(parent, name, rect);
    auto& img = o.addComponent<eui::Image>();
    // A full-screen panel is a plain sheet; smaller ones get rounded corners.
    if (!isFill(rect)) rounded(img);
    img.color = color;
    return o;
}

SceneObject& screenPage(SceneObject& parent, const std::string& name, engine::Color color) {
    const engine::Vec2 ref = eui::Canvas::referenceResolution;
    // Given the reference size rather than the fill marker, so the column keeps its width on a
    // wider screen.
    SceneObject& page = child(parent, name, {0, 0, ref.x, ref.y});
    auto& img = page.addComponent<eui::Image>();
    img.color = color;
    // Its first child, drawn behind the content: the page's colour far past any screen edge,
    // catching every touch there too.
    constexpr float reach = 4000;
    auto& backdrop =
        image(page, name + "Backdrop", {-reach, -reach, ref.x + 2 * reach, ref.y + 2 * reach}, engine::noSprite, color);
    // The image builder turns this on; here the colour has to cover the whole rectangle.
    backdrop.preserveAspect = false;
    return page;
}

eui::Text& label(SceneObject& parent, const std::string& name, Rect rect, const std::string& text, float size,
                 engine::Color color) {
    SceneObject& o = child(parent, name, rect);
    auto& t = o.addComponent<eui::Text>();
    t.text = text;
    t.size = size;
    t.color = color;
    return t;
}

eui::Image& image(SceneObject& parent, const std::string& name, Rect rect, engine::SpriteId sprite,
                  engine::Color color) {
    SceneObject& o = child(parent, name, rect);
    auto& img = o.addComponent<eui::Image>();
    img.sprite = sprite;
    img.color = color;
    img.preserveAspect = true;
    return img;
}

// With both text and picture, the picture takes a square at the left and the text the rest: at 800
// x 200 the padding is 24, the icon 152 x 152 and the text starts at 200, 600 wide.
eui::Button& button(SceneObject& parent, const std::string& name, Rect rect, const std::string& text,
                    engine::SpriteId picture) {
    SceneObject& o = child(parent, name, rect);
    auto& back = o.addComponent<eui::Image>();
    rounded(back);
    back.color = style::button;
    auto& btn = o.addComponent<eui::Button>();
    btn.lookImage = &back;
    const Rect local{0, 0, rect.w, rect.h};
    if (picture != engine::noSprite) {
        const float pad = std::min(rect.w, rect.h) * 0.12f;
        const float side = std::min(rect.w, rect.h) - 2 * pad;
        const Rect iconRect =
            text.empty() ? Rect{pad, pad, rect.w - 2 * pad, rect.h - 2 * pad} : Rect{pad, pad, side, side};
        auto& icon = image(o, "Icon", iconRect, picture);
        // The icon lies over the button, so it must let touches through.
        icon.receivesPointer = false;
    }
    // A button with neither text nor picture still gets an empty label, which can be filled later.
    if (!text.empty() || picture == engine::noSprite) {
        Rect textRect = local;
        if (picture != engine::noSprite) {
            const float used = std::min(rect.w, rect.h);
            textRect = {used, 0, rect.w - used, rect.h};
        }
        const float size = std::min(style::buttonTextSize, rect.h * 0.45f);
        label(o, "Label", textRect, text, size, style::text);
    }
    return btn;
}

// Finds the label by its child name, so that name must stay as the button builder sets it. Null
// for a button with only a picture.
eui::Text* buttonLabel(eui::Button& b) {
    SceneObject* l = b.object().findChild("Label");
    return l ? l->getComponent<eui::Text>() : nullptr;
}

eui::InputField& inputField(SceneObject& parent, const std::string& name, Rect rect, const std::string& placeholder,
                            int characterLimit) {
    SceneObject& o = child(parent, name, rect);
    auto& back = o.addComponent<eui::Image>();
    rounded(back);
    back.color = style::fieldBack;
    auto& field = o.addComponent<eui::InputField>();
    field.lookImage = &back;
    field.characterLimit = characterLimit;
    const float pad = 32;
    const Rect inner{pad, 0, rect.w - 2 * pad, rect.h};
    const float size = std::min(style::fieldTextSize, rect.h * 0.5f);
    // Hint and typed text share one rectangle and size, so the text appears exactly where the hint
    // stood.
    auto& hint = label(o, "Placeholder", inner, placeholder, size, style::placeholder);
    hint.align = engine::TextAlign::Left;
    hint.wrap = false;
    auto& shown = label(o, "Text", inner, "", size, style::text);
    shown.align = engine::TextAlign::Left;
    shown.wrap = false;
    // The field scrolls its text to the caret; it is never shrunk or shortened.
    shown.minScale = 1;
    shown.ellipsis = false;
    field.placeholder = &hint;
    field.textComponent = &shown;
    return field;
}

eui::Dropdown& dropdown(SceneObject& parent, const std::string& name, Rect rect, std::vector<std::string> options) {
    SceneObject& o = child(parent, name, rect);
    auto& back = o.addComponent<eui::Image>();
    rounded(back);
    back.color = style::button;
    auto& dd = o.addComponent<eui::Dropdown>();
    dd.lookImage = &back;
    dd.options = std::move(options);
    dd.listCornerSprite = art::uiCircle();
    dd.listCornerRadius = cornerRadius;
    const float size = std::min(style::buttonTextSize, rect.h * 0.45f);
    dd.itemTextSize = size;
    auto& caption = label(o, "Label", {32, 0, rect.w - 140, rect.h}, "", size, style::text);
    caption.align = engine::TextAlign::Left;
    caption.wrap = false;
    // The arrow is half the control's height, at most 80, centred vertically and 30 from the right
    // edge: at 800 x 200 it is 80 wide at (690, 60).
    const float side = std::min(80.0f, rect.h * 0.5f);
    auto& arrow =
        image(o, "Arrow", {rect.w - 30 - side, (rect.h - side) / 2, side, side}, art::uiDropdownArrow(), style::text);
    arrow.receivesPointer = false;
    dd.captionText = &caption;
    // Comes last, once the options and the caption are set: the caption was created empty.
    dd.refreshShownValue();
    return dd;
}

bool levelTextCharacter(char32_t c) { return c != U'|'; }

}  // namespace scenes::ui

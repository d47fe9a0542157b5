/*
 * Shows one value out of a list of options and builds the open list on demand. show creates two
 * objects under the canvas, a full-size blocker that closes the list when tapped and the list with
 * one button per option; hide destroys both. A picked option goes through choose to setValue and
 * then to hide. list_ being set is what marks the dropdown as expanded, and items_ is filled only
 * while it is. value_ has to be a valid index into options whenever there are any.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// One option of the open list. Navigation stays inside the list, so a keyboard or pad player
// cannot wander onto the controls the list covers.
class DropdownItem : public Button {
public:
    Dropdown* owner = nullptr;
    int index = 0;

    // Replaces the search by direction with a step by index. selectOption clamps, so Up on option
    // 0 asks for -1 and stays on 0. Left and Right do nothing but are used up too, which keeps the
    // selection in the list.
    void onMove(AxisEvent& e) override {
        if (e.moveDir == MoveDirection::Up) owner->selectOption(index - 1);
        if (e.moveDir == MoveDirection::Down) owner->selectOption(index + 1);
        e.use();
    }
};

// Opening the list needs no selection, so a chosen slot or colour stays chosen while the
// player picks an option.
Dropdown::Dropdown() = default;

void Dropdown::awake() {
    Control::awake();
    value_ = clampValue(value_);
    refreshShownValue();
}

// The empty case is handled apart because std::clamp must not get an upper bound of -1 below its
// lower bound of 0. With three options, 5 becomes 2.
int Dropdown::clampValue(int v) const {
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int v) {
    v = clampValue(v);
    if (v == value_) {
        // The caption is refreshed even for the same value, because the text of that option may
        // have changed.
        refreshShownValue();
        return;
    }
    value_ = v;
    refreshShownValue();
    const auto handlers = onValueChanged;
    // value_ is read anew for each handler, so if one of them sets another value, the later ones
    // receive that.
    for (auto& h : handlers) h(value_);
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = clampValue(v);
    refreshShownValue();
}

// Passes on value_ and not index, so the option handlers see the clamped value and any change a
// value handler made.
void Dropdown::choose(int index) {
    runtime().audio.cue(UiCue::DropdownChoose);
    setValue(index);
    const auto handlers = onOptionChosen;
    for (auto& h : handlers) h(value_);
}

// Does not clamp. After shortening options, set the value again first, so that value_ is a valid
// index here.
void Dropdown::refreshShownValue() {
    if (!captionText) return;
    captionText->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
}

void Dropdown::show() {
    // Opening twice would overwrite blocker_ and list_ and leave the first pair on the canvas with
    // nothing to destroy them.
    if (isExpanded() || !isActiveAndEnabled() || !isInteractable() || options.empty()) return;
    auto* rt = object().getComponent<RectLayout>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    runtime().audio.cue(UiCue::DropdownOpen);
    SceneObject& root = canvas->object();
    const Rect mine = rt->rect();
    const Vec2 canvasSize = canvas->canvasSize();
    const float itemH = itemHeight > 0 ? itemHeight : mine.h;
    const int n = static_cast<int>(options.size());
    const float listH = itemH * static_cast<float>(n);
    // Open downwards when there is room, otherwise upwards.
    float y = mine.y - listH;
    // For a dropdown at y 300, 100 high, with five options of 100, y starts at -200. The top of an
    // upward list would be at 900, which fits, so y becomes 400. If neither side has room, the
    // list starts at the bottom edge and may cover the dropdown.
    if (y < 0 && mine.y + mine.h + listH <= canvasSize.y) y = mine.y + mine.h;
    y = std::max(0.0f, y);

    Scene& s = scene();
    blocker_ = &s.createObject(object().name() + " Blocker", &root);
    auto& brt = blocker_->addComponent<RectLayout>();
    brt.stretchToParent();
    brt.overlay = true;
    auto& bimg = blocker_->addComponent<Image>();
    bimg.color = {0, 0, 0, 0};
    auto& bbtn = blocker_->addComponent<Button>();
    bbtn.colors = StateColors{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    // Keeps arrow navigation and firstReachable from picking the invisible blocker.
    bbtn.navigable = false;
    bbtn.quiet = true;  // a tap beside the list only closes it
    bbtn.onClick.push_back([this] { hide(); });

    list_ = &s.createObject(object().name() + " List", &root);
    auto& lrt = list_->addComponent<RectLayout>();
    // Anchors and pivot at the corner let the position be given in the same coordinates as mine.
    lrt.anchorMin = lrt.anchorMax = {0, 0};
    lrt.pivot = {0, 0};
    lrt.anchoredPosition = {mine.x, y};
    lrt.size = {mine.w, listH};
    lrt.overlay = true;
    auto& limg = list_->addComponent<Image>();
    limg.cornerSprite = listCornerSprite;
    limg.cornerRadius = listCornerRadius;
    limg.color = listColor;
    limg.halo = listRim;
    limg.haloWidth = 3;

    items_.clear();
    for (int k = 0; k < n; ++k) {
        SceneObject& item = s.createObject("Item " + std::to_string(k), list_);
        auto& irt = item.addComponent<RectLayout>();
        irt.anchorMin = irt.anchorMax = {0, 0};
        irt.pivot = {0, 0};
        // Items sit inside the rounded ends of the list.
        const float inset = std::min(listCornerRadius / 2, itemH / 4);
        // Positions count from the bottom, so the order is turned round: of four options 100 high,
        // option 0 sits at 300 and option 3 at 0.
        irt.anchoredPosition = {inset, itemH * static_cast<float>(n - 1 - k)};
        irt.size = {mine.w - 2 * inset, itemH};
        auto& img = item.addComponent<Image>();
        img.cornerSprite = listCornerSprite;
        img.cornerRadius = listCornerRadius / 2;
        // Decided once, when the list opens; a value set while it is open does not recolour the
        // items.
        img.color = k == value_ ? chosenItemColor : itemColor;
        auto& btn = item.addComponent<DropdownItem>();
        btn.owner = this;
        btn.index = k;
        btn.selectedOutline.a = 0;
        btn.quiet = true;  // choosing has its own sound
        // The handlers in choose run while the list is still open. If one of them closes it, the
        // second hide finds nothing to do.
        btn.onClick.push_back([this, k] {
            choose(k);
            hide();
        });
        SceneObject& label = s.createObject("Item Label", &item);
        auto& lr = label.addComponent<RectLayout>();
        lr.stretchToParent();
        lr.size = {-48, 0};
        auto& t = label.addComponent<Text>();
        t.text = options[static_cast<std::size_t>(k)];
        t.size = itemTextSize;
        t.color = itemTextColor;
        t.align = TextAlign::Left;
        t.wrap = false;
        items_.push_back(&item);
    }
}

// Does nothing while the list is closed, so callers need not check whether show succeeded.
void Dropdown::selectOption(int index) {
    if (items_.empty()) return;
    const int k = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
    if (auto* item = items_[static_cast<std::size_t>(k)]->getComponent<Button>()) item->select();
}

// May be called at any time, also with the list closed. The selection is moved before the items
// are destroyed, and it is cleared when the dropdown itself is disabled or being destroyed.
void Dropdown::hide() {
    // The selection was on an option: it comes back to the dropdown, not to nothing.
    auto* events = scene().findService<EventSystem>();
    for (SceneObject* item : items_)
        if (events && events->currentSelected() == item) {
            events->setSelected(isActiveAndEnabled() && !object().isDestroyed() ? &object() : nullptr);
            break;
        }
    if (blocker_) scene().destroy(*blocker_);
    if (list_) scene().destroy(*list_);
    blocker_ = list_ = nullptr;
    items_.clear();
}

std::optional<Rect> Dropdown::optionScreenRect(int index) const {
    if (!list_ || index < 0 || index >= static_cast<int>(items_.size())) return std::nullopt;
    auto* rt = items_[static_cast<std::size_t>(index)]->getComponent<RectLayout>();
    return rt ? rt->screenRect() : std::nullopt;
}

void Dropdown::onDisable() {
    hide();
    Control::onDisable();
}

// The blocker and the list are children of the canvas, not of the dropdown, so they would outlive
// it without this call.
void Dropdown::onDestroy() { hide(); }

void Dropdown::onPointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Left || !isInteractable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

// show has to come first, since it fills the items that selectOption picks from. If the list is
// already open, this only puts the selection back on the current value.
void Dropdown::onSubmit(BaseEvent& e) {
    if (!isInteractable()) return;
    show();
    selectOption(value_);
    e.use();
}

void Dropdown::onMove(AxisEvent& e) {
    if (!isExpanded()) {
        Control::onMove(e);
        return;
    }
    // After a tap the list is open but the selection has not entered it. The first arrow, whatever
    // its direction, lands on the current value, and later ones are handled by the items.
    selectOption(value_);
    e.use();
}

void Dropdown::onCancel(BaseEvent& e) {
    // With the list closed the event stays unused.
    if (!isExpanded()) return;
    hide();
    e.use();
}

}  // namespace engine::ui

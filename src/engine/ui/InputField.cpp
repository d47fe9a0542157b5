#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Painter.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

InputField::InputField() {
    selectOnPress = true;
    // The ring and the caret show which field is being typed into; the field stays white.
    colors.selected = colors.normal;
}

void InputField::awake() {
    Control::awake();
    refreshLabels();
}

void InputField::setText(std::string_view text) {
    auto cps = decodeUtf8(dropInvalidUtf8(text));
    store(std::move(*cps), true);
}

void InputField::setTextWithoutNotify(std::string_view text) {
    auto cps = decodeUtf8(dropInvalidUtf8(text));
    store(std::move(*cps), false);
}

void InputField::store(std::vector<char32_t> chars, bool notify) {
    std::string next = encodeUtf8(chars);
    const bool changed = next != text_;
    chars_ = std::move(chars);
    text_ = std::move(next);
    caret_ = std::clamp(caret_, 0, length());
    refreshLabels();
    if (changed && notify) {
        const auto handlers = onValueChanged;
        for (auto& h : handlers) h(text_);
    }
}

void InputField::refreshLabels() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->setEnabled(text_.empty());
}

void InputField::setCaretPosition(int position) { caret_ = std::clamp(position, 0, length()); }

int InputField::insert(std::string_view typed) {
    std::optional<std::vector<char32_t>> cps = decodeUtf8(typed);
    if (!cps) {
        Log::warning("Text field " + object().name() + ": typed text is not valid UTF-8 and was dropped");
        return 0;
    }
    std::vector<char32_t> next = chars_;
    int at = std::clamp(caret_, 0, length());
    int added = 0;
    for (char32_t cp : *cps) {
        // One line only: line breaks, tabs and other control characters have no place in a
        // level name, and the level file is one line of text.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) continue;
        if (characterFilter && !characterFilter(cp)) continue;
        if (characterLimit > 0 && static_cast<int>(next.size()) >= characterLimit) break;
        next.insert(next.begin() + at, cp);
        ++at;
        ++added;
    }
    if (added == 0) return 0;
    caret_ = at;
    store(std::move(next), true);
    return added;
}

void InputField::eraseAt(int index) {
    if (index < 0 || index >= length()) return;
    std::vector<char32_t> next = chars_;
    next.erase(next.begin() + index);
    if (caret_ > index) --caret_;
    store(std::move(next), true);
}

void InputField::activate() {
    if (editing_ || !isInteractable()) return;
    editing_ = true;
    caret_ = length();
    KeyboardRequest req;
    req.text = text_;
    runtime().keyboard.open(std::move(req));
}

void InputField::deactivate() {
    if (!editing_) return;
    editing_ = false;
    runtime().keyboard.close();
    const auto handlers = onEndEdit;
    for (auto& h : handlers) h(text_);
}

void InputField::onDisable() {
    deactivate();
    Control::onDisable();
}

void InputField::onDestroy() {
    // The scene is going (or the field with it): the keyboard must not stay up over the next
    // screen. The end-of-edit handlers are not run, their owners may be gone already.
    if (editing_) runtime().keyboard.close();
    editing_ = false;
}

void InputField::onSelect(BaseEvent& e) {
    Control::onSelect(e);
    activate();
}

void InputField::onDeselect(BaseEvent& e) {
    deactivate();
    Control::onDeselect(e);
}

void InputField::onPointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    if (isSelected()) activate();
}

void InputField::onSubmit(BaseEvent& e) {
    if (!editing_ && isSelected()) {
        activate();
        e.use();
    }
}

void InputField::onUpdateSelected(BaseEvent& e) {
    if (!editing_) return;
    Input& in = input();
    // Every key of the frame belongs to the text being typed: no shortcut of the game acts on
    // the letters of a name or on the Escape that ends its edit.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (in.keyDown(static_cast<Key>(k))) in.useKey(static_cast<Key>(k));
    if (in.keyDown(Key::Return) || in.keyDown(Key::Escape)) {
        deactivate();
        e.use();
        return;
    }
    if (in.keyDown(Key::Backspace)) eraseAt(caret_ - 1);
    if (in.keyDown(Key::Delete)) eraseAt(caret_);
    if (in.keyDown(Key::Left)) setCaretPosition(caret_ - 1);
    if (in.keyDown(Key::Right)) setCaretPosition(caret_ + 1);
    if (in.keyDown(Key::Home)) setCaretPosition(0);
    if (in.keyDown(Key::End)) setCaretPosition(length());
    if (!in.typedText().empty()) insert(in.typedText());
    // While editing, the arrows and Return belong to the text, not to navigation.
    e.use();
}

void InputField::drawUi(const DrawContext& ctx) {
    if (!textComponent) return;
    auto* rt = textComponent->object().getComponent<RectLayout>();
    std::optional<Rect> box = rt ? rt->screenRect() : std::nullopt;
    if (!box) return;
    const float size = textComponent->size * ctx.scale;
    const float whole = ctx.painter.measureText(text_, size).x;
    // A text longer than the field shows its end while it is typed, where the caret usually is.
    if (!baseAlign_) baseAlign_ = textComponent->align;
    textComponent->align = editing_ && whole > box->w ? TextAlign::Right : *baseAlign_;

    // Blink twice a second on real time, so the caret still blinks in a paused game.
    if (!editing_ || std::fmod(time().realtime(), 1.0) >= 0.5) return;
    std::string before;
    for (int i = 0; i < caret_; ++i) appendUtf8(before, chars_[i]);
    const float prefix = ctx.painter.measureText(before, size).x;
    float x = box->x + prefix;
    if (textComponent->align == TextAlign::Center)
        x = box->x + (box->w - whole) / 2 + prefix;
    else if (textComponent->align == TextAlign::Right)
        x = box->x + box->w - whole + prefix;
    x = std::clamp(x, box->x, box->x + box->w);
    const float h = size * 1.1f;
    const Rect caret{x, box->y + (box->h - h) / 2, std::max(2.0f, 3 * ctx.scale), h};
    ctx.painter.fillRect(caret, withAlpha(caretColor, ctx.alpha));
}

}  // namespace engine::ui

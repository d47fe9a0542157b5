#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/draw/Painter.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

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

namespace {
// What a field can hold of a text: its characters, without broken UTF-8 and without NUL,
// which no keyboard types and which would end the text early for whatever reads it next.
std::vector<char32_t> fieldCharacters(std::string_view text) {
    std::vector<char32_t> cps = *decodeUtf8(dropInvalidUtf8(text));
    std::erase(cps, U'\0');
    return cps;
}
}  // namespace

void InputField::setText(std::string_view text) { store(fieldCharacters(text), true); }

void InputField::setTextWithoutNotify(std::string_view text) { store(fieldCharacters(text), false); }

void InputField::store(std::vector<char32_t> chars, bool notify) {
    std::string next = encodeUtf8(chars);
    const bool changed = next != text_;
    chars_ = std::move(chars);
    text_ = std::move(next);
    caret_ = std::clamp(caret_, 0, length());
    if (anchor_ > length()) anchor_ = -1;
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

void InputField::setCaretPosition(int position) {
    caret_ = std::clamp(position, 0, length());
    anchor_ = -1;
}

void InputField::selectAll() {
    anchor_ = 0;
    caret_ = length();
}

bool InputField::eraseSelection() {
    if (!hasSelection()) return false;
    const int from = selectionStart(), to = selectionEnd();
    std::vector<char32_t> next = chars_;
    next.erase(next.begin() + from, next.begin() + to);
    caret_ = from;
    anchor_ = -1;
    store(std::move(next), true);
    return true;
}

int InputField::caretPositionAt(float screenX) const {
    if (caretXs_.size() != chars_.size() + 1) return length();
    int best = 0;
    for (int i = 1; i <= length(); ++i)
        if (std::abs(caretXs_[static_cast<std::size_t>(i)] - screenX) <
            std::abs(caretXs_[static_cast<std::size_t>(best)] - screenX))
            best = i;
    return best;
}

int InputField::insert(std::string_view typed) {
    std::optional<std::vector<char32_t>> cps = decodeUtf8(typed);
    if (!cps) {
        Log::warning("Text field " + object().name() + ": typed text is not valid UTF-8 and was dropped");
        return 0;
    }
    // What is typed replaces the selection.
    eraseSelection();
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
    runtime().audio.cue(UiCue::TextFocus);
    caret_ = length();
    anchor_ = -1;
    KeyboardRequest req;
    req.text = text_;
    runtime().keyboard.open(std::move(req));
}

void InputField::deactivate() {
    if (!editing_) return;
    editing_ = false;
    anchor_ = -1;
    scroll_ = 0;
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
    if (!isSelected()) return;
    activate();
    // The caret goes where the click landed.
    if (editing_) setCaretPosition(caretPositionAt(e.position.x));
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
    editWithKeys(in);
    // While editing, the keys belong to the text, not to navigation; but a one-line field has
    // no use for Up and Down, and a pad cannot type, so those move on to the next control (which
    // ends the edit) instead of keeping the player in the field.
    bool forTheText = !in.typedText().empty();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (key != Key::Up && key != Key::Down && (in.keyDown(key) || in.keyHeld(key))) forTheText = true;
    }
    if (forTheText) e.use();
}

void InputField::editWithKeys(const Input& in) {
    if (in.keyHeld(Key::Control) && in.keyDown(Key::A)) selectAll();
    if (in.keyDown(Key::Backspace) && !eraseSelection()) eraseAt(caret_ - 1);
    if (in.keyDown(Key::Delete) && !eraseSelection()) eraseAt(caret_);
    // An arrow on a selection lands at its start or end.
    if (in.keyDown(Key::Left)) setCaretPosition(hasSelection() ? selectionStart() : caret_ - 1);
    if (in.keyDown(Key::Right)) setCaretPosition(hasSelection() ? selectionEnd() : caret_ + 1);
    if (in.keyDown(Key::Home)) setCaretPosition(0);
    if (in.keyDown(Key::End)) setCaretPosition(length());
    // Ctrl with a letter is a shortcut, never text.
    if (!in.typedText().empty() && !in.keyHeld(Key::Control)) insert(in.typedText());
}

void InputField::drawUi(const DrawContext& ctx) {
    if (!textComponent) return;
    auto* rt = textComponent->object().getComponent<RectLayout>();
    std::optional<Rect> box = rt ? rt->screenRect() : std::nullopt;
    if (!box) return;
    const float size = textComponent->size * ctx.scale;
    if (prefixText_ != text_ || prefixSize_ != size) {
        // Where each caret position lies from the text's start: measured once per text.
        prefixPx_.assign(1, 0);
        std::string before;
        for (char32_t c : chars_) {
            appendUtf8(before, c);
            prefixPx_.push_back(ctx.painter.measureText(before, size).x);
        }
        prefixText_ = text_;
        prefixSize_ = size;
    }
    const float whole = prefixPx_.back();
    const float caretPx = prefixPx_[static_cast<std::size_t>(caret_)];

    // A text longer than the field scrolls while it is typed, so the caret stays in view; it
    // reads from its start again when the edit ends.
    float scrollPx = editing_ && whole > box->w ? scroll_ * ctx.scale : 0;
    if (editing_ && whole > box->w) {
        scrollPx = std::clamp(scrollPx, caretPx - box->w, caretPx);
        scrollPx = std::clamp(scrollPx, 0.0f, whole - box->w);
    }
    scroll_ = ctx.scale > 0 ? scrollPx / ctx.scale : 0;
    textComponent->scrollX = scroll_;
    float start = box->x - scrollPx;
    if (scrollPx <= 0 && textComponent->align == TextAlign::Center) start = box->x + (box->w - whole) / 2;
    if (scrollPx <= 0 && textComponent->align == TextAlign::Right) start = box->x + box->w - whole;
    caretXs_.clear();
    for (float p : prefixPx_) caretXs_.push_back(start + p);

    if (!editing_) return;
    const float h = size * 1.1f;
    const float y = box->y + (box->h - h) / 2;
    if (hasSelection()) {
        const float x0 = std::max(box->x, caretXs_[static_cast<std::size_t>(selectionStart())]);
        const float x1 = std::min(box->x + box->w, caretXs_[static_cast<std::size_t>(selectionEnd())]);
        if (x1 > x0) ctx.painter.fillRect({x0, y, x1 - x0, h}, withAlpha(selectionColor, ctx.alpha));
    }
    // Blink twice a second on real time, so the caret still blinks in a paused game.
    if (std::fmod(time().realtime(), 1.0) >= 0.5) return;
    const float x = std::clamp(caretXs_[static_cast<std::size_t>(caret_)], box->x, box->x + box->w);
    const Rect caret{x, y, std::max(2.0f, 3 * ctx.scale), h};
    ctx.painter.fillRect(caret, withAlpha(caretColor, ctx.alpha));
}

}  // namespace engine::ui

/*
 * Edits one string through two byte offsets, the caret and the anchor, whose gap is the selection.
 * A press focuses the field and sets the offsets; each update then follows a drag, checks for the
 * end of the edit, applies one editing key and inserts typed text. Changes to the string go
 * through setText, which enforces the limit, pulls the offsets back into range and tells
 * listeners. The late update copies the result to the Text that shows it, so the display follows
 * the string and not the reverse.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace hx::ui {

namespace {

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < s.size(); ++n) {
        char32_t cp;
        at += static_cast<std::size_t>(TextLayout::decode(s, at, cp));
    }
    return n;
}

bool shift() {
    return Input::getKey(Key::LeftShift) || Input::getKey(Key::RightShift);
}

} // namespace

std::size_t InputField::prevBoundary(const std::string& s, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    --at;
    // Bytes of the form 10xxxxxx continue a code point, so they are skipped back to its first
    // byte. For a two-byte letter at the start, offset 2 goes to 0.
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

std::size_t InputField::nextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) {
        return s.size();
    }
    char32_t cp;
    return std::min(s.size(), at + static_cast<std::size_t>(TextLayout::decode(s, at, cp)));
}

void InputField::setText(std::string text, bool notify) {
    // Keep whole code points within the limit; bad bytes are kept as they are, one at a time.
    if (characterLimit > 0) {
        std::size_t at = 0;
        for (int n = 0; n < characterLimit && at < text.size(); ++n) {
            at = nextBoundary(text, at);
        }
        text.resize(at);
    }
    // Compared after the cut to the limit, so text that ends up the same raises no event.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    if (notify) {
        // Invoked last, so listeners see the new text with offsets that already fit it.
        onValueChanged.invoke(text_);
    }
}

void InputField::select(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

void InputField::activate() {
    if (!focused_ && isInteractable()) {
        focused_ = true;
        focusedThisFrame_ = true;
        // Focus starts with the whole text selected; a pointer press then replaces this with its
        // own position.
        anchor_ = 0;
        caret_ = text_.size();
    }
}

void InputField::deactivate() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that calls deactivate again returns at once.
    focused_ = selecting_ = false;
    anchor_ = caret_;
    onEndEdit.invoke(text_);
}

void InputField::start() {
    if (Text* t = textComponent.get()) {
        auto* caret = t->getComponent<InputCaret>();
        // A caret already on the text's object is reused, so a second one is not added.
        if (!caret) {
            caret = t->entity()->addComponent<InputCaret>();
        }
        caret->field = Handle<InputField>(this);
    }
}

std::size_t InputField::offsetAtPixel(Vec2 pixel) {
    Text* t = textComponent.get();
    auto p = toCanvas(pixel);
    auto* rt = t ? t->getComponent<RectTransform>() : nullptr;
    // The Text gets its string in lateUpdate and may differ from text_ until then, hence the
    // clamp. If the position can't be worked out, the caret stays where it is.
    return t && p && rt ? std::min(t->offsetAt(rt->rect(), p->x), text_.size()) : caret_;
}

void InputField::onPointerDown(const PointerEvent& ev) {
    Selectable::onPointerDown(ev);
    if (ev.button != 0 || !isInteractable()) {
        return;
    }
    // Read before activate() sets the flag: Shift extends the selection only if the field was
    // focused before this press.
    bool wasFocused = focused_;
    activate();
    caret_ = offsetAtPixel(ev.position);
    if (!(wasFocused && shift())) {
        anchor_ = caret_;
    }
    selecting_ = true;
    // Set here too because activate() does nothing on a field that already has focus.
    focusedThisFrame_ = true;
}

void InputField::eraseSelection() {
    std::size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    std::string next = text_;
    next.erase(a, b - a);
    // With "hello", anchor 4 and caret 1, three bytes go, "ho" remains and both offsets become 1.
    // They are set before setText so its listeners see the final caret.
    caret_ = anchor_ = a;
    setText(std::move(next));
}

void InputField::insert(const std::string& typed) {
    std::string clean;
    for (char c : typed) {
        // The cast matters: bytes of multi-byte characters are 0x80 or more and would be negative
        // where char is signed, and so be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            clean.push_back(c);
        }
    }
    // update() calls this every frame while editing, so returning here keeps the selection from
    // being erased when no text was typed.
    if (clean.empty()) {
        return;
    }
    if (anchor_ != caret_) {
        eraseSelection();
    }
    if (characterLimit > 0) {
        // The selection is already gone, so its space counts as free. The min keeps the unsigned
        // subtraction from wrapping when the text exceeds the limit. With a limit of 8 and 6
        // present, 2 of 5 typed code points are kept.
        std::size_t room = static_cast<std::size_t>(characterLimit) -
                           std::min<std::size_t>(codePoints(text_), characterLimit);
        std::size_t at = 0;
        for (std::size_t n = 0; n < room && at < clean.size(); ++n) {
            at = nextBoundary(clean, at);
        }
        clean.resize(at);
    }
    std::string next = text_;
    next.insert(caret_, clean);
    caret_ += clean.size();
    anchor_ = caret_;
    setText(std::move(next));
}

void InputField::update() {
    const bool justFocused = focusedThisFrame_;
    focusedThisFrame_ = false;
    if (!focused_) {
        return;
    }
    if (selecting_) {
        if (held()) {
            caret_ = offsetAtPixel(Input::mousePosition());
        } else {
            selecting_ = false;
        }
    }
    // The press that gave focus is exempt for one update, whatever the pointer system reports as
    // hovered.
    if (!justFocused && Input::getMouseButtonDown(0)) {
        PointerSystem* ps = PointerSystem::current();
        if (!ps || ps->hovered() != entity()) {
            deactivate();
            return;
        }
    }
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::KeypadEnter) ||
        Input::getKeyDown(Key::Escape)) {
        deactivate();
        return;
    }
    const bool ext = shift();
    auto move = [&](std::size_t to) {
        caret_ = to;
        if (!ext) {
            anchor_ = caret_;
        }
    };
    if (Input::getKeyDown(Key::Backspace)) {
        if (anchor_ == caret_) {
            // With no selection, the neighbouring code point is selected first, so one erase path
            // serves both cases. At the start of the text the range is empty and the text stays
            // unchanged.
            anchor_ = prevBoundary(text_, caret_);
        }
        eraseSelection();
    } else if (Input::getKeyDown(Key::Delete)) {
        if (anchor_ == caret_) {
            anchor_ = nextBoundary(text_, caret_);
        }
        eraseSelection();
    } else if (Input::getKeyDown(Key::LeftArrow)) {
        // Without Shift, an existing selection collapses to its left end instead of moving one
        // step from the caret.
        move(!ext && anchor_ != caret_ ? std::min(anchor_, caret_) : prevBoundary(text_, caret_));
    } else if (Input::getKeyDown(Key::RightArrow)) {
        move(!ext && anchor_ != caret_ ? std::max(anchor_, caret_) : nextBoundary(text_, caret_));
    } else if (Input::getKeyDown(Key::Home)) {
        move(0);
    } else if (Input::getKeyDown(Key::End)) {
        move(text_.size());
    }
    insert(Input::inputString());
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    if (Text* t = textComponent.get()) {
        t->text = text_;
        t->richText = false;
    }
    if (Graphic* p = placeholder.get()) {
        p->setEnabled(text_.empty() && !focused_);
    }
}

} // namespace hx::ui

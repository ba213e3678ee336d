// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/edit_field.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_style.h"

namespace platform {

namespace ws = widget_style;

namespace {

// Edits one line of CP932 text by byte offset and repaints the whole line each time. Typed text
// arrives in onText and passes through insert, which keeps the byte limit; keys arrive in onKey,
// which edits, moves the caret or hands them to the dialog. The input method's composition and
// unfinished romaji letters stay outside text_ until settled, and are only drawn at the caret.
// Edits finish in changed and plain caret moves in caretMoved, which changed also goes through.
constexpr int kInset = 5;  // between the sunken edge and the text
constexpr TimerId kBlinkTimer = 1;

// With neither caption nor border, the client area fills the given frame exactly.
WindowSetup fieldSetup(Window& parent, const Rect& frame) {
    WindowSetup setup;
    setup.caption = CaptionKind::None;
    setup.border = false;
    setup.parent = &parent;
    setup.position = {frame.x, frame.y};
    setup.clientSize = {frame.width, frame.height};
    return setup;
}

// Bytes of the CP932 character at `at`.
std::size_t characterLength(std::string_view text, std::size_t at) {
    // A lead byte at the very end counts as one byte, so loops that step by this length never pass
    // the end. `at` must be inside the text, since that byte is read.
    return isCp932LeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

// Keys that come with typed text (letters, digits, punctuation) or only modify others.
bool isTypingKey(Key key) {
    // The key codes below Key::Left are mostly ASCII and count as typing; the four listed first
    // are the exceptions. Shift, Ctrl and Alt lie above it but must not settle a syllable, or
    // pressing Shift halfway through one would break it off.
    switch (key) {
        case Key::Enter:
        case Key::Tab:
        case Key::Escape:
        case Key::Delete:
            return false;
        case Key::Shift:
        case Key::Ctrl:
        case Key::Alt:
            return true;
        default:
            return static_cast<std::uint32_t>(key) < static_cast<std::uint32_t>(Key::Left);
    }
}

}  // namespace

EditField::EditField(Desktop& desktop, Window& parent, const Rect& frame, std::size_t byteLimit,
                     TextStyle style)
    : Window(desktop, fieldSetup(parent, frame)), limit_(byteLimit), style_(style) {}

void EditField::setText(std::string_view cp932) {
    // The text is cleared before the argument is read, so the argument must not be a view of
    // text().
    text_.clear();
    caret_ = 0;
    insert(cp932);
    changed();
}

void EditField::insert(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size();) {
        const std::size_t length = characterLength(cp932, i);
        const unsigned char first = static_cast<unsigned char>(cp932[i]);
        if (length == 1 && first < 0x20) {  // control characters have no place in a line
            ++i;
            continue;
        }
        // Stops for good at the first character that does not fit: with a limit of 5 and 4 bytes
        // held, a double-byte character is refused and a single-byte one after it is dropped too.
        if (text_.size() + length > limit_) break;
        text_.insert(caret_, cp932.substr(i, length));
        caret_ += length;
        i += length;
    }
}

const std::string& EditField::uncommitted() const {
    return composition_.empty() ? romaji_.pending() : composition_;
}

void EditField::commitPending() {
    // Returning early keeps the change handler from running when there is nothing to settle.
    if (romaji_.pending().empty()) return;
    insert(utf8ToCp932(romaji_.flush()));
    changed();
}

void EditField::changed() {
    caretMoved();
    if (onChange_) onChange_();
}

void EditField::caretMoved() {
    showCaret();
    desktop().refreshTextInput();
}

void EditField::showCaret() {
    caretOn_ = true;
    if (hasFocus()) setTimer(kBlinkTimer, kCaretBlinkPeriod);
    invalidate();
}

// Walks from the start because a CP932 trail byte can look like a lead byte or a letter, so
// stepping back from `at` would be ambiguous. For a one-byte character followed by a two-byte one,
// `at` 3 gives 1.
std::size_t EditField::previousBoundary(std::size_t at) const {
    std::size_t boundary = 0;
    for (std::size_t i = 0; i < at; i += characterLength(text_, i)) boundary = i;
    return boundary;
}

std::size_t EditField::nextBoundary(std::size_t at) const {
    return at >= text_.size() ? text_.size() : at + characterLength(text_, at);
}

int EditField::caretX() const {
    return kInset +
           TextRenderer::measureCp932(std::string_view(text_).substr(0, caret_),
                                      style_.cellHeight) -
           scroll_;
}

Rect EditField::textInputArea() const {
    return {caretX(), 0, std::max(1, clientSize().width - caretX()), clientSize().height};
}

void EditField::onPaint(const Rect&) {
    Bitmap& target = clientBitmap();
    ws::drawSunken(target, clientRect());
    // Keep the caret inside the visible part of the line.
    const int visible = clientSize().width - 2 * kInset;
    const int caretOffset =
        TextRenderer::measureCp932(std::string_view(text_).substr(0, caret_), style_.cellHeight);
    // Two pixels are kept free for the caret: with 100 visible pixels and the caret at 130,
    // scroll_ becomes 32 and the caret lands at 98.
    if (caretOffset - scroll_ > visible - 2) scroll_ = caretOffset - visible + 2;
    if (caretOffset < scroll_) scroll_ = caretOffset;

    const int y = (clientSize().height - style_.cellHeight) / 2;
    const Rect inner{2, 2, clientSize().width - 4, clientSize().height - 4};
    Bitmap line(inner.width, inner.height, ws::kFieldBackground);
    TextRenderer* text = desktop().textRenderer();
    // `line` leaves out the two-pixel sunken edge, so its coordinates are 2 less than the field's.
    // Scrolled text gets a negative origin and is cut by the bitmap instead of running over the
    // edge.
    const int origin = kInset - 2 - scroll_;
    if (text) {
        text->drawCp932(line, origin, y - 2, text_.substr(0, caret_), style_);
        int x = origin + TextRenderer::measureCp932(text_.substr(0, caret_), style_.cellHeight);
        if (!uncommitted().empty()) {
            // The uncommitted text sits at the caret, underlined, pushing the rest aside.
            const int width = text->drawUtf8(line, x, y - 2, uncommitted(), style_);
            line.fillRect({x, y - 2 + style_.cellHeight, width, 1}, style_.color);
            x += width;
        }
        text->drawCp932(line, x, y - 2, text_.substr(caret_), style_);
    }
    if (caretShown()) {
        int x = caretX() - 2;
        // caretX measures committed text only, so the width of the uncommitted text is added to
        // put the caret behind it.
        if (!uncommitted().empty() && text) x += text->measureUtf8(uncommitted(), style_);
        line.fillRect({x, y - 2, 1, style_.cellHeight}, style_.color);
    }
    for (int row = 0; row < inner.height; ++row) {
        std::copy_n(line.row(row), inner.width, target.row(inner.y + row) + inner.x);
    }
}

void EditField::onMouse(const MouseEvent& event) {
    if (event.action != MouseAction::Press || event.button != MouseButton::Left) return;
    setFocus();
    // Settling comes before the measuring below, because it inserts text and shifts the
    // boundaries.
    commitPending();
    // The caret goes to the character boundary nearest to the click.
    const int target = event.point.x - kInset + scroll_;
    std::size_t best = 0;
    // The end of the text is tried before the loop breaks, so it can be chosen too. On a tie the
    // left boundary stays: with characters 6 pixels wide, a target of 9 gives the boundary at 6,
    // not 12.
    for (std::size_t i = 0;; i = nextBoundary(i)) {
        const int x =
            TextRenderer::measureCp932(std::string_view(text_).substr(0, i), style_.cellHeight);
        const int bestX =
            TextRenderer::measureCp932(std::string_view(text_).substr(0, best), style_.cellHeight);
        if (std::abs(x - target) < std::abs(bestX - target)) best = i;
        if (i >= text_.size()) break;
    }
    caret_ = best;
    caretMoved();
}

void EditField::onKey(const KeyEvent& event) {
    if (!event.pressed) return;
    // Takes back a typed letter that never reached text_, so the change handler is not called.
    if (event.key == Key::Backspace && !romaji_.pending().empty()) {
        romaji_.dropLast();
        showCaret();
        return;
    }
    // A key that is not typing settles an unfinished syllable first, so that a dialog
    // given the key (Enter, Tab...) sees the whole text.
    if (!isTypingKey(event.key)) commitPending();
    // Taken after commitPending, which may move the caret and reports that itself.
    const std::size_t before = caret_;
    switch (event.key) {
        case Key::Backspace:
            if (caret_ > 0) {
                const std::size_t start = previousBoundary(caret_);
                text_.erase(start, caret_ - start);
                caret_ = start;
                changed();
            } else if (text_.empty() && forward_) {
                forward_(event);  // a dialog may give Backspace in an empty field a meaning
            }
            return;
        case Key::Delete:
            if (caret_ < text_.size()) {
                text_.erase(caret_, nextBoundary(caret_) - caret_);
                changed();
            }
            return;
        case Key::Left:
            caret_ = previousBoundary(caret_);
            break;
        case Key::Right:
            caret_ = nextBoundary(caret_);
            break;
        case Key::Home:
            caret_ = 0;
            break;
        case Key::End:
            caret_ = text_.size();
            break;
        default:
            // Letter keys go to the dialog as well; their characters come separately through
            // onText.
            if (forward_) forward_(event);
            return;
    }
    if (caret_ != before) caretMoved();
}

void EditField::onText(const TextEvent& event) {
    if (event.composing) {
        // Romaji letters are settled before the composition replaces them at the caret, since
        // uncommitted shows only one of the two.
        commitPending();
        composition_ = event.utf8;
        showCaret();
        return;
    }
    composition_.clear();
    insert(utf8ToCp932(romajiInput_ ? romaji_.feed(event.utf8) : event.utf8));
    // Called even if insert added nothing, so that letters still pending in the composer are
    // drawn.
    changed();
}

void EditField::onFocus(bool focused) {
    caretOn_ = true;
    if (focused) {
        setTimer(kBlinkTimer, kCaretBlinkPeriod);
    } else {
        // Losing the focus drops the composition but keeps the romaji letters as text. The timer
        // is killed last, because commitPending reaches showCaret, which may set it.
        composition_.clear();
        commitPending();
        killTimer(kBlinkTimer);
    }
    invalidate();
}

void EditField::onTimer(TimerId id) {
    if (id != kBlinkTimer) return;
    caretOn_ = !caretOn_;
    invalidate();
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/widget_button_row.h"

#include "platform/ui/widgets/widget_style.h"
#include "platform/ui/window.h"

namespace platform {

namespace ws = widget_style;

// Keeps a row of push buttons, draws them, and turns mouse and key events into the answer of the
// chosen one. The order of adding is the order in which the focus moves, and the first button
// starts with it. mouse() and key() change the focus and press state that paint() reads, and
// return a value only when a button is chosen. Neither invalidates the window, so repainting after
// a change is up to the owner.
void ButtonRow::add(std::string label, int answer, Rect rect) {
    buttons_.push_back({std::move(label), answer, rect});
}

void ButtonRow::paint(Bitmap& target, TextRenderer* text) const {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        const Button& b = buttons_[i];
        // Dragging off the armed button raises it again, though it stays armed and sinks once more
        // when the pointer returns.
        const bool down = i == pressed_ && pressedInside_;
        if (down) {
            target.fillRect(b.rect, ws::kDarkShadow);
            // Each fill leaves a strip of the one before: a dark line all round, then a shadow
            // line inside the top and left edges only.
            target.fillRect({b.rect.x + 1, b.rect.y + 1, b.rect.width - 2, b.rect.height - 2},
                            ws::kShadow);
            target.fillRect({b.rect.x + 2, b.rect.y + 2, b.rect.width - 3, b.rect.height - 3},
                            ws::kFace);
        } else {
            ws::drawRaised(target, b.rect);
        }
        if (i == focused_) {
            // The focused button is the one Enter takes: a dark outline and a dotted inset.
            target.fillRect({b.rect.x - 1, b.rect.y - 1, b.rect.width + 2, 1}, ws::kText);
            // The outline lies one pixel outside the button, so neighbours need a gap and the
            // bevel stays whole.
            target.fillRect({b.rect.x - 1, b.rect.bottom(), b.rect.width + 2, 1}, ws::kText);
            target.fillRect({b.rect.x - 1, b.rect.y, 1, b.rect.height}, ws::kText);
            target.fillRect({b.rect.right(), b.rect.y, 1, b.rect.height}, ws::kText);
            for (int x = b.rect.x + 4; x < b.rect.right() - 4; x += 2) {
                target.setPixel(x, b.rect.y + 4, ws::kText);
                target.setPixel(x, b.rect.bottom() - 5, ws::kText);
            }
        }
        const ws::Mnemonic m = ws::parseMnemonic(b.label, false);
        const int width = ws::measureUtf8(text, m.shown);
        const int shift = down ? 1 : 0;
        const int x = b.rect.x + (b.rect.width - width) / 2 + shift;
        // With a height of 23 and text of 12 the label starts 5 pixels down, or 6 while pressed.
        const int y = b.rect.y + (b.rect.height - ws::kTextHeight) / 2 + shift;
        ws::drawUtf8Clipped(target, text, b.rect, x, y, m.shown, ws::kText);
        if (m.key != 0) {
            // The byte range becomes pixels by measuring the text up to each end: for "E&xit" the
            // line runs from the width of "E" to that of "Ex".
            const int start = ws::measureUtf8(text, m.shown.substr(0, m.underlineStart));
            const int end = ws::measureUtf8(text, m.shown.substr(0, m.underlineEnd));
            target.fillRect({x + start, y + ws::kTextHeight, end - start, 1}, ws::kText);
        }
    }
}

int ButtonRow::indexAt(Point point) const {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        if (buttons_[i].rect.contains(point)) return i;
    }
    return -1;
}

std::optional<int> ButtonRow::mouse(const MouseEvent& event, Window& owner) {
    std::optional<int> chosen;
    if (event.action == MouseAction::Press && event.button == MouseButton::Left) {
        // A press beside the buttons gives -1 and arms nothing.
        pressed_ = indexAt(event.point);
        pressedInside_ = pressed_ >= 0;
        // The focus moves on the press, and stays there even if the release lands elsewhere and
        // chooses nothing.
        if (pressed_ >= 0) focused_ = pressed_;
    } else if (event.action == MouseAction::Move && pressed_ >= 0) {
        pressedInside_ = buttons_[pressed_].rect.contains(event.point);
    } else if (event.action == MouseAction::Release && event.button == MouseButton::Left &&
               pressed_ >= 0) {
        if (buttons_[pressed_].rect.contains(event.point)) chosen = buttons_[pressed_].answer;
        pressed_ = -1;
        pressedInside_ = false;
    }
    // Capture follows the armed state after each event. Letting go is harmless without capture, as
    // releaseMouse() acts only when this window holds it.
    if (armed()) {
        owner.captureMouse();
    } else {
        owner.releaseMouse();
    }
    return chosen;
}

std::optional<int> ButtonRow::key(const KeyEvent& event) {
    const int count = static_cast<int>(buttons_.size());
    // An empty row stops here, before the remainders by count and the access to the focused
    // button.
    if (!event.pressed || count == 0) return std::nullopt;
    switch (event.key) {
        case Key::Tab:
            // Shift+Tab adds count - 1, one step back without going negative: with three buttons,
            // 0 goes to (0 + 2) % 3 = 2.
            focused_ = (focused_ + ((event.keys & kShiftKey) ? count - 1 : 1)) % count;
            return std::nullopt;
        case Key::Right:
        case Key::Down:
            focused_ = (focused_ + 1) % count;
            return std::nullopt;
        case Key::Left:
        case Key::Up:
            focused_ = (focused_ + count - 1) % count;
            return std::nullopt;
        case Key::Enter:
        case Key::Space:
            return buttons_[focused_].answer;
        default:
            break;
    }
    // Ctrl combinations are not taken as mnemonics. If two labels share a letter, the button added
    // first answers.
    if ((event.keys & kCtrlKey) == 0) {
        for (const Button& b : buttons_) {
            const char mnemonic = ws::parseMnemonic(b.label, false).key;
            if (mnemonic != 0 && keyForAscii(mnemonic) == event.key) return b.answer;
        }
    }
    return std::nullopt;
}

}  // namespace platform

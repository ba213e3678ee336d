// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/message_box.h"

#include <algorithm>

#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_style.h"

namespace platform {

namespace ws = widget_style;

namespace {

// Shows a modal message with a row of buttons and returns the answer picked. The constructor
// splits the text into lines, sizes the window around them and adds buttons whose ids are
// MessageBoxAnswer values. run then centres the window and stays in the desktop's modal loop until
// answer_ is set, which onMouse, onKey and choose can each do.
constexpr int kMargin = 16;
constexpr int kLineHeight = ws::kTextHeight + 4;
constexpr int kButtonGap = 8;

struct ButtonLabel {
    const char* label;
    MessageBoxAnswer answer;
};

// The order here is the order on screen from left to right. Each set must contain the answer that
// escapeAnswer gives for its kind.
std::vector<ButtonLabel> buttonsOf(MessageBoxButtons kind) {
    switch (kind) {
        case MessageBoxButtons::Ok:
            return {{"OK", MessageBoxAnswer::Ok}};
        case MessageBoxButtons::YesNo:
            return {{"はい(&Y)", MessageBoxAnswer::Yes}, {"いいえ(&N)", MessageBoxAnswer::No}};
        case MessageBoxButtons::YesNoCancel:
            return {{"はい(&Y)", MessageBoxAnswer::Yes},
                    {"いいえ(&N)", MessageBoxAnswer::No},
                    {"キャンセル", MessageBoxAnswer::Cancel}};
    }
    return {};
}

// The result is never empty: empty text gives one empty line, and "a\r\nb\n" gives "a", "b" and an
// empty last line, which takes up height in the box.
std::vector<std::string> splitLines(std::string_view text) {
    // "\n" never occurs inside a double-byte character: trail bytes start at 0x40.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line{text.substr(start, end == std::string_view::npos ? end : end - start)};
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

WindowSetup boxSetup(std::string_view caption, Window* owner) {
    WindowSetup setup;
    setup.caption = CaptionKind::Normal;
    setup.title = std::string(caption);
    setup.owner = owner;
    return setup;
}

}  // namespace

MessageBox::MessageBox(Desktop& desktop, std::string_view cp932Caption, std::string_view cp932Text,
                       MessageBoxButtons buttons, Window* owner)
    : Window(desktop, boxSetup(cp932Caption, owner)),
      kind_(buttons),
      text_(cp932Text),
      lines_(splitLines(cp932Text)) {
    int textWidth = 0;
    for (const std::string& line : lines_) {
        textWidth = std::max(textWidth, TextRenderer::measureCp932(line, ws::kTextHeight));
    }
    const std::vector<ButtonLabel> labels = buttonsOf(kind_);
    const int count = static_cast<int>(labels.size());
    const int rowWidth = count * ws::kButtonWidth + (count - 1) * kButtonGap;
    // The widest of text, buttons and the 160 minimum decides. If the buttons need less, text 100
    // wide gives 160 + 32 = 192, and text 200 wide gives 232.
    const int width = std::max({textWidth, rowWidth, 160}) + 2 * kMargin;
    const int textHeight = static_cast<int>(lines_.size()) * kLineHeight;
    const int buttonTop = kMargin + textHeight + kMargin;
    setClientSize({width, buttonTop + ws::kButtonHeight + kMargin - 4});
    // Centres the buttons; since width covers the row and both margins, x is at least kMargin.
    int x = (width - rowWidth) / 2;
    for (const ButtonLabel& setup : labels) {
        row_.add(setup.label, static_cast<int>(setup.answer),
                 {x, buttonTop, ws::kButtonWidth, ws::kButtonHeight});
        x += ws::kButtonWidth + kButtonGap;
    }
}

MessageBoxAnswer MessageBox::run() {
    const Size frame = frameSize();
    const Window* main = desktop().mainWindow();
    // Centred over the main window when it is visible, otherwise over the desktop. A frame 240
    // wide over a window at x 100 and 640 wide lands at 100 + 200 = 300.
    const Rect over = main && main->isVisible() ? main->screenFrameRect() : desktop().bounds();
    move({over.x + (over.width - frame.width) / 2, over.y + (over.height - frame.height) / 2});
    // An answer left from an earlier run would satisfy the loop's condition at once.
    answer_.reset();
    invalidate();
    desktop().runModal(*this, [this] { return answer_.has_value(); });
    // If the loop ends with no answer set, the result is the same as for Esc.
    return answer_.value_or(escapeAnswer());
}

MessageBoxAnswer MessageBox::ask(Desktop& desktop, std::string_view cp932Caption,
                                 std::string_view cp932Text, MessageBoxButtons buttons,
                                 Window* owner) {
    MessageBox box(desktop, cp932Caption, cp932Text, buttons, owner);
    return box.run();
}

// Takes only an answer that one of the box's buttons carries; any other leaves answer_ unchanged
// and the box waiting.
void MessageBox::choose(MessageBoxAnswer answer) {
    for (const ButtonRow::Button& b : row_.buttons()) {
        if (b.answer == static_cast<int>(answer)) answer_ = answer;
    }
}

// Gives an answer the box has a button for, so Esc on a Yes/No box means No and callers never get
// a Cancel they did not offer.
MessageBoxAnswer MessageBox::escapeAnswer() const {
    switch (kind_) {
        case MessageBoxButtons::Ok:
            return MessageBoxAnswer::Ok;
        case MessageBoxButtons::YesNo:
            return MessageBoxAnswer::No;
        case MessageBoxButtons::YesNoCancel:
            break;
    }
    return MessageBoxAnswer::Cancel;
}

void MessageBox::onPaint(const Rect&) {
    Bitmap& target = clientBitmap();
    target.fill(ws::kFace);
    TextRenderer* text = desktop().textRenderer();
    // With no text renderer the lines are skipped, but the button row is still painted.
    if (text) {
        int y = kMargin;
        for (const std::string& line : lines_) {
            text->drawCp932(target, kMargin, y, line, ws::textStyle());
            y += kLineHeight;
        }
    }
    row_.paint(target, text);
}

void MessageBox::onMouse(const MouseEvent& event) {
    const std::optional<int> chosen = row_.mouse(event, *this);
    // The row reports the id given to add in the constructor, so it converts straight back to an
    // answer.
    if (chosen) answer_ = static_cast<MessageBoxAnswer>(*chosen);
    invalidate();
}

void MessageBox::onKey(const KeyEvent& event) {
    // Key releases are ignored, so letting go of a key held when the box appeared does not answer
    // it.
    if (!event.pressed) return;
    // Handled before the button row sees the key, so Esc gives the same answer whatever state the
    // row is in.
    if (event.key == Key::Escape) {
        answer_ = escapeAnswer();
        return;
    }
    if (const std::optional<int> chosen = row_.key(event)) {
        answer_ = static_cast<MessageBoxAnswer>(*chosen);
    }
    invalidate();
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/widget_menu_popup.h"

#include <algorithm>

#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_style.h"

namespace platform {

namespace ws = widget_style;

namespace {

// Lays out, draws and hit-tests the list of one menu, and passes input on through callbacks.
// setEntries() measures the labels, then sizes and places the window; it does not show it.
// Painting and entryAt() both take their rows from entryRect(), so what is drawn and what is hit
// agree. Mouse events do not change the highlight here: the handler's side does that through
// setHighlighted(). Labels stay in CP932 and are split into text and shortcut whenever they are
// measured or drawn.
constexpr int kEntryHeight = 18;
constexpr int kSeparatorHeight = 7;
// The tick takes pixels 5 to 11 of this column, and labels start right after it, checked or not.
constexpr int kCheckGutter = 18;
constexpr int kShortcutGap = 24;
constexpr int kRightPad = 12;
// Keeps the rows clear of the bevel, which is two pixels thick at the right and bottom.
constexpr int kEdge = 2;

WindowSetup popupSetup(Window& owner) {
    WindowSetup setup;
    setup.caption = CaptionKind::None;
    // The popup is tied to its owner without being a child, so its position counts from the
    // desktop's corner and not from the owner's client area.
    setup.owner = &owner;
    return setup;
}

struct Label {
    ws::Mnemonic text;
    std::string shortcut;
};

Label splitLabel(const std::string& cp932) {
    // A tab byte cannot be the second half of a CP932 character, so a plain search finds the real
    // separator. Without a tab, substr() takes the whole label and the shortcut is empty. An "&"
    // after the tab is not read as a marker.
    const std::size_t tab = cp932.find('\t');
    return {ws::parseMnemonic(std::string_view(cp932).substr(0, tab), true),
            tab == std::string::npos ? std::string() : cp932.substr(tab + 1)};
}

}  // namespace

MenuPopup::MenuPopup(Desktop& desktop, Window& owner) : Window(desktop, popupSetup(owner)) {}

void MenuPopup::setEntries(std::vector<Entry> entries, Point screen) {
    entries_ = std::move(entries);
    // The old index would point into the list just replaced.
    highlighted_ = -1;
    int textWidth = 0;
    int shortcutWidth = 0;
    int height = 2 * kEdge;
    for (const Entry& e : entries_) {
        if (e.item.isSeparator()) {
            height += kSeparatorHeight;
            continue;
        }
        const Label label = splitLabel(e.item.text);
        textWidth =
            std::max(textWidth, TextRenderer::measureCp932(label.text.shown, ws::kTextHeight));
        shortcutWidth =
            std::max(shortcutWidth, TextRenderer::measureCp932(label.shortcut, ws::kTextHeight));
        height += kEntryHeight;
    }
    // The shortcut column takes room only if some entry has one. Text 60 and shortcut 40 give 4 +
    // 18 + 60 + 24 + 40 + 12 = 158; text 60 alone gives 94, raised to 100.
    const int width =
        std::max(100, 2 * kEdge + kCheckGutter + textWidth +
                          (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kRightPad);
    // The size has to be set before frameSize() is read, or the clamping below would use the
    // previous list's size.
    setClientSize({width, height});
    const Size frame = frameSize();
    const Size desk = desktop().size();
    // A popup larger than the desktop would give an upper limit below zero, which std::clamp does
    // not allow; the inner max pins it to 0. On a desktop 640 wide, a frame of 158 asked for at
    // 600 lands at 482.
    move({std::clamp(screen.x, 0, std::max(0, desk.width - frame.width)),
          std::clamp(screen.y, 0, std::max(0, desk.height - frame.height))});
    // setClientSize() does nothing when the size is unchanged, so a new list of the same size
    // needs this to be repainted.
    invalidate();
}

void MenuPopup::setHighlighted(int index) {
    if (index == highlighted_) return;
    highlighted_ = index;
    invalidate();
}

// The index must be a valid one. Heights above it are added up: after one entry and one separator,
// the next row starts at 2 + 18 + 7 = 27.
Rect MenuPopup::entryRect(int index) const {
    int y = kEdge;
    for (int i = 0; i < index; ++i) {
        y += entries_[i].item.isSeparator() ? kSeparatorHeight : kEntryHeight;
    }
    const int height = entries_[index].item.isSeparator() ? kSeparatorHeight : kEntryHeight;
    return {kEdge, y, clientSize().width - 2 * kEdge, height};
}

int MenuPopup::entryAt(Point client) const {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (!entries_[i].item.isSeparator() && entryRect(i).contains(client)) return i;
    }
    return -1;
}

void MenuPopup::onPaint(const Rect&) {
    Bitmap& target = clientBitmap();
    // The whole background is filled again, so the previous highlight disappears without being
    // erased separately.
    ws::drawRaised(target, clientRect());
    TextRenderer* text = desktop().textRenderer();
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& e = entries_[i];
        const Rect r = entryRect(i);
        if (e.item.isSeparator()) {
            // A dark line over a light one looks like a groove, near the middle of the seven rows.
            target.fillRect({r.x + 1, r.y + 3, r.width - 2, 1}, ws::kShadow);
            target.fillRect({r.x + 1, r.y + 4, r.width - 2, 1}, ws::kLight);
            continue;
        }
        const bool lit = i == highlighted_;
        if (lit) target.fillRect(r, ws::kSelection);
        // Disabled wins over highlighted, so such an entry keeps its grey on the selection colour.
        const Color color = !e.enabled ? ws::kDisabledText : lit ? ws::kSelectedText : ws::kText;
        const int y = r.y + (r.height - ws::kTextHeight) / 2;
        if (e.checked) {
            // A tick: two strokes, three pixels thick.
            const int cx = r.x + 5, cy = y + 5;
            // Each t draws both strokes one row lower; the short one runs down to the right, the
            // long one up from its end.
            for (int t = 0; t < 3; ++t) {
                for (int k = 0; k < 3; ++k) target.setPixel(cx + k, cy + k + t, color);
                for (int k = 0; k < 5; ++k) target.setPixel(cx + 2 + k, cy + 2 - k + t, color);
            }
        }
        const Label label = splitLabel(e.item.text);
        const int x = r.x + kCheckGutter;
        if (text) {
            TextStyle style = ws::textStyle(color);
            if (!e.enabled && !lit) {
                // Disabled entries are engraved: a white copy one pixel down and right.
                style.color = ws::kLight;
                text->drawCp932(target, x + 1, y + 1, label.text.shown, style);
                style.color = color;
            }
            text->drawCp932(target, x, y, label.text.shown, style);
            // Shortcuts are aligned by their right ends, so each one is measured to find its
            // start.
            const int shortcutWidth = TextRenderer::measureCp932(label.shortcut, ws::kTextHeight);
            text->drawCp932(target, r.right() - kRightPad - shortcutWidth, y, label.shortcut,
                            style);
        }
        if (label.text.key != 0) {
            const std::string_view shown = label.text.shown;
            const int start = TextRenderer::measureCp932(shown.substr(0, label.text.underlineStart),
                                                         ws::kTextHeight);
            const int end = TextRenderer::measureCp932(shown.substr(0, label.text.underlineEnd),
                                                       ws::kTextHeight);
            target.fillRect({x + start, y + ws::kTextHeight, end - start, 1}, color);
        }
    }
}

void MenuPopup::onMouse(const MouseEvent& event) {
    if (!mouseHandler) return;
    // The event is const, so a copy carries the converted point. The conversion also holds for
    // points outside the popup, which arrive while it has the mouse captured.
    MouseEvent onDesktop = event;
    onDesktop.point = clientToScreen(event.point);
    mouseHandler(onDesktop);
}

void MenuPopup::onMessage(const Message& message) {
    if (messageHandler) messageHandler(message);
}

void MenuPopup::onCaptureLost() {
    if (captureLostHandler) captureLostHandler();
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/backlog_wnd.h"

#include <algorithm>

#include "builtin/texts.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_style.h"
#include "resources/surface.h"

namespace {

namespace style = platform::widget_style;

// Keeps one day's spoken and narrated lines and shows them as a list that can be scrolled,
// selected and replayed. Entries differ in height because each is wrapped into rows, so painting,
// hit testing and scrolling all take their row counts from RowsText and thereby agree. The view is
// described by first_, the entry at the top, and selected_; Select moves both, while Scroll moves
// only the first. Entries are gathered while the window is hidden too, and Open then jumps to the
// newest.
constexpr Text kTitle = texts::kBacklogTitle;
constexpr Text kSpeakerOpen = texts::kSpeakerOpen;
constexpr Text kSpeakerClose = texts::kSpeakerClose;
constexpr Text kVoiceMark = texts::kVoiceMark;
constexpr int kMargin = 6;
constexpr int kRowHeight = 16;
// Counted in CP932 bytes, so a row holds 30 full-width characters.
constexpr int kBytesPerRow = 60;
constexpr int kPageStep = 5;
// Whole rows between the margins: (320 - 12) / 16 gives 19, and the 4 pixels left over stay empty.
constexpr int kRoomRows = (CBacklogWnd::kClientSize.height - 2 * kMargin) / kRowHeight;

platform::WindowSetup SetupFor(platform::Window& opener) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Tool;
    setup.closeBox = true;
    setup.title = std::string(kTitle);
    setup.clientSize = CBacklogWnd::kClientSize;
    setup.owner = &opener.topLevel();
    return setup;
}

}  // namespace

// The opener is kept by reference and used again on opening and closing, so it must outlive this
// window.
CBacklogWnd::CBacklogWnd(platform::Desktop& desktop, platform::Window& opener, Replay replay)
    : platform::Window(desktop, SetupFor(opener)), opener_(opener), replay_(std::move(replay)) {}

void CBacklogWnd::Add(int day, BacklogEntry entry) {
    if (day != day_) {
        entries_.clear();
        day_ = day;
        first_ = 0;
        selected_ = -1;
    }
    entries_.push_back(std::move(entry));
    // A hidden window keeps its old selection and position, since Open sets both anew.
    if (isVisible()) Select(static_cast<int>(entries_.size()) - 1);
}

void CBacklogWnd::Open() {
    const platform::Rect over = opener_.screenFrameRect();
    // The frame's bottom edge meets the opener's top edge. Where there is too little room above,
    // it stops at the top of the screen and overlaps the opener.
    move({over.x, std::max(0, over.y - frameSize().height)});
    // Starting from the first entry makes Select scroll down only as far as needed, which leaves
    // the newest line at the bottom of a full window.
    first_ = 0;
    Select(static_cast<int>(entries_.size()) - 1);
    show();
}

std::vector<std::string> CBacklogWnd::RowsText(const BacklogEntry& entry) const {
    std::string line;
    if (!entry.voice.empty()) line += kVoiceMark;
    if (!entry.speaker.empty())
        line += std::string(kSpeakerOpen) + entry.speaker + std::string(kSpeakerClose);
    line += entry.text;
    std::vector<std::string> rows = WrapCp932Lines(line, kBytesPerRow);
    // A closing mark pulled back onto a full row leaves nothing for the next one.
    if (rows.size() > 1 && rows.back().empty()) rows.pop_back();
    return rows;
}

int CBacklogWnd::RowsOf(const BacklogEntry& entry) const {
    return static_cast<int>(RowsText(entry).size());
}

void CBacklogWnd::Select(int index) {
    if (entries_.empty()) {
        selected_ = -1;
        invalidate();
        return;
    }
    // Indexes past either end land on the nearest entry, so the key handlers can add or subtract
    // steps without checking.
    selected_ = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
    // Keep the selected line in sight: scroll up to it, or down until it fits.
    first_ = std::min(first_, selected_);
    // Counts the rows from the top entry through the selected one. With entries of 10, 8 and 4
    // rows, selecting the last from the top gives 22, over the 19 that fit; moving first_ to 1
    // gives 12 and ends the scroll. An entry too tall for the window ends up at the top.
    auto rowsFromFirst = [this] {
        int rows = 0;
        for (int i = first_; i <= selected_; ++i)
            rows += RowsOf(entries_[static_cast<std::size_t>(i)]);
        return rows;
    };
    while (first_ < selected_ && rowsFromFirst() > kRoomRows) ++first_;
    invalidate();
}

void CBacklogWnd::Scroll(int lines) {
    // The selection stays where it is; the keys bring it back into sight.
    first_ = std::clamp(first_ + lines, 0, LastFirst());
    invalidate();
}

// The furthest useful top entry, found by adding up rows from the newest backwards. For 10, 8 and
// 4 rows the sum passes 19 at index 0, so the answer is 1. If the newest entry alone is too tall,
// the limit is that entry itself; if everything fits, or the list is empty, it is 0.
int CBacklogWnd::LastFirst() const {
    int rows = 0;
    for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
        rows += RowsOf(entries_[static_cast<std::size_t>(i)]);
        if (rows > kRoomRows) return std::min(i + 1, static_cast<int>(entries_.size()) - 1);
    }
    return 0;
}

void CBacklogWnd::ReplaySelected() {
    // An empty std::function throws when called, so a window made without a replay callback stops
    // here.
    if (selected_ < 0 || !replay_) return;
    const std::string& voice = entries_[static_cast<std::size_t>(selected_)].voice;
    if (!voice.empty()) replay_(voice);
}

// Walks down the entries as onPaint stacks them; only the height of the point counts. With a
// two-row entry on top, y 6 to 37 hits it and y 38 hits the next. The top margin and the space
// below the last entry give -1.
int CBacklogWnd::EntryAt(platform::Point point) const {
    int y = kMargin;
    for (int i = first_; i < static_cast<int>(entries_.size()); ++i) {
        const int height = RowsOf(entries_[static_cast<std::size_t>(i)]) * kRowHeight;
        if (point.y >= y && point.y < y + height) return i;
        y += height;
    }
    return -1;
}

void CBacklogWnd::onPaint(const platform::Rect&) {
    platform::Bitmap& target = clientBitmap();
    target.fillRect(clientRect(), style::kFieldBackground);
    platform::TextRenderer* text = desktop().textRenderer();
    const int width = kClientSize.width - 2 * kMargin;
    // Only whole rows: one that would not fit waits below the bottom edge.
    const int bottom = kMargin + kRoomRows * kRowHeight;
    int y = kMargin;
    for (int i = first_; i < static_cast<int>(entries_.size()) && y < bottom; ++i) {
        const std::vector<std::string> rows = RowsText(entries_[static_cast<std::size_t>(i)]);
        const bool selected = i == selected_;
        // The selection bar of an entry cut off at the bottom ends with the last whole row.
        const int height = std::min(static_cast<int>(rows.size()) * kRowHeight, bottom - y);
        if (selected) target.fillRect({kMargin, y, width, height}, style::kSelection);
        // This loop moves y on for the outer one as well. Without a text renderer the rows are
        // skipped but still counted, so the selection bar keeps its place.
        for (std::size_t row = 0; row < rows.size() && y < bottom; ++row, y += kRowHeight) {
            if (!text) continue;
            const platform::TextStyle look{kRowText.face, kRowText.cellHeight, kRowText.weight,
                                           selected ? style::kSelectedText : style::kText};
            text->drawCp932(target, kMargin + 2, y + 2, rows[row], look);
        }
    }
}

void CBacklogWnd::onKey(const platform::KeyEvent& event) {
    if (!event.pressed) return;
    switch (event.key) {
        case platform::Key::Up:
            Select(selected_ - 1);
            break;
        case platform::Key::Down:
            Select(selected_ + 1);
            break;
        case platform::Key::PageUp:
            // A page is five entries, however many rows they take.
            Select(selected_ - kPageStep);
            break;
        case platform::Key::PageDown:
            Select(selected_ + kPageStep);
            break;
        case platform::Key::Home:
            Select(0);
            break;
        case platform::Key::End:
            Select(static_cast<int>(entries_.size()) - 1);
            break;
        case platform::Key::Enter:
        case platform::Key::Space:
            ReplaySelected();
            break;
        case platform::Key::Escape:
            requestClose();
            break;
        default:
            break;
    }
}

void CBacklogWnd::onMouse(const platform::MouseEvent& event) {
    if (event.action == platform::MouseAction::WheelUp ||
        event.action == platform::MouseAction::WheelDown) {
        Scroll(event.action == platform::MouseAction::WheelUp ? -1 : 1);
        return;
    }
    if (event.action != platform::MouseAction::Press || event.button != platform::MouseButton::Left)
        return;
    const int entry = EntryAt(event.point);
    if (entry < 0) return;
    // Selecting comes first because the replay plays the voice of the selected entry.
    Select(entry);
    ReplaySelected();
}

// Closing only hides the window, so the day's entries stay for the next Open.
bool CBacklogWnd::onCloseRequest() {
    // The opener takes the keyboard back: reading on is one key away.
    hide();
    if (opener_.isVisible()) opener_.activate();
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/save_slots_dlg.h"

#include <algorithm>

#include "builtin/texts.h"
#include "platform/gfx/raster.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "platform/ui/widgets/widget_style.h"

namespace {

namespace ws = platform::widget_style;

// A cell: the slot's name, the thumbnail in a sunken frame, three lines of text.
constexpr int kMargin = 10;
constexpr int kGridTop = 30;
constexpr int kLabelHeight = 16;
constexpr platform::Size kThumbnail{160, 120};
constexpr platform::Size kFrame{kThumbnail.width + 4, kThumbnail.height + 4};
constexpr int kLineHeight = 15;
constexpr int kTextLines = 3;
// 164 wide and 16 + 124 + 2 + 45 = 187 high, which makes the panel 712 wide and puts the buttons
// at 424.
constexpr platform::Size kCell{kFrame.width,
                               kLabelHeight + kFrame.height + 2 + kTextLines* kLineHeight};
constexpr int kColumnGap = 12;
constexpr int kRowGap = 10;
constexpr int kRows = CSaveSlotsDlg::kSlotsPerPage / CSaveSlotsDlg::kColumns;
// Keep this below the margins and gaps: cells are painted in index order, so a wider band would
// cover part of a neighbour already drawn.
constexpr int kHighlight = 3;  // how far the selection's band reaches round a cell
constexpr int kWidth = 2 * kMargin + CSaveSlotsDlg::kColumns * kCell.width +
                       (CSaveSlotsDlg::kColumns - 1) * kColumnGap;
constexpr int kButtonTop = kGridTop + kRows * kCell.height + (kRows - 1) * kRowGap + kMargin;
constexpr int kHeight = kButtonTop + ws::kButtonHeight + kMargin;

enum Button { kPreviousPage, kNextPage, kClose };

platform::WindowSetup PanelSetup(platform::Window* owner, SlotPanelMode mode) {
    platform::WindowSetup setup;
    setup.title = platform::utf8ToCp932(mode == SlotPanelMode::Save ? "セーブ" : "ロード");
    setup.closeBox = true;
    setup.owner = owner;
    setup.clientSize = {kWidth, kHeight};
    return setup;
}

// Rounds up, so a partly filled page counts: (14 + 7) / 8 is 2.
int PageCount(std::size_t slots) {
    return static_cast<int>((slots + CSaveSlotsDlg::kSlotsPerPage - 1) /
                            CSaveSlotsDlg::kSlotsPerPage);
}

}  // namespace

// Keeps a reference to names, which must outlive the panel; saves is used here and not kept.
CSaveSlotsDlg::CSaveSlotsDlg(platform::Desktop& desktop, platform::Window* owner,
                             SlotPanelMode mode, const PlaySaves& saves,
                             const std::filesystem::path& folder, const NameTable& names)
    : platform::Window(desktop, PanelSetup(owner, mode)),
      mode_(mode),
      names_(names),
      slots_(SaveSlots(folder)) {
    // summaries_ runs parallel to slots_, one entry for each slot under the same index, and an
    // empty entry stands for a slot without a readable save.
    for (const SaveSlot& slot : slots_) summaries_.push_back(saves.Summary(slot.path));
    const int gap = 8;
    buttons_.add("前のページ", kPreviousPage,
                 {kMargin, kButtonTop, ws::kButtonWidth, ws::kButtonHeight});
    buttons_.add(
        "次のページ", kNextPage,
        {kMargin + ws::kButtonWidth + gap, kButtonTop, ws::kButtonWidth, ws::kButtonHeight});
    buttons_.add(
        "閉じる", kClose,
        {kWidth - kMargin - ws::kButtonWidth, kButtonTop, ws::kButtonWidth, ws::kButtonHeight});
}

// Clears the result of an earlier run before it enters the modal loop, but keeps the selection and
// the summaries read by the constructor. The loop ends once done_ is set, by a choice or by
// leaving.
std::optional<SaveSlot> CSaveSlotsDlg::Run() {
    const platform::Size frame = frameSize();
    move(
        {(desktop().size().width - frame.width) / 2, (desktop().size().height - frame.height) / 2});
    done_ = false;
    chosen_.reset();
    invalidate();
    desktop().runModal(*this, [this] { return done_; });
    // Choose alone sets chosen_, so leaving by Escape, the button or the close box comes out here
    // as nothing.
    if (!chosen_) return std::nullopt;
    return slots_[static_cast<std::size_t>(*chosen_)];
}

// Works from the place on the page, so slots 5 and 13 share a rectangle: column 1, row 1, at x =
// 10 + 176 = 186 and y = 30 + 197 = 227.
platform::Rect CSaveSlotsDlg::CellRect(int index) {
    const int place = index % kSlotsPerPage;
    return {kMargin + place % kColumns * (kCell.width + kColumnGap),
            kGridTop + place / kColumns * (kCell.height + kRowGap), kCell.width, kCell.height};
}

platform::Rect CSaveSlotsDlg::ThumbnailRect(int index) {
    const platform::Rect cell = CellRect(index);
    // The frame is 4 larger than the picture each way, so 2 leaves an equal rim on both sides.
    return {cell.x + 2, cell.y + kLabelHeight + 2, kThumbnail.width, kThumbnail.height};
}

void CSaveSlotsDlg::Select(int index) {
    selected_ = std::clamp(index, 0, static_cast<int>(slots_.size()) - 1);
    invalidate();
}

// A page outside the range is ignored, with no wrapping. From index 7 the next page asks for 15,
// which Select clamps to 13.
void CSaveSlotsDlg::ShowPage(int page) {
    if (page < 0 || page >= PageCount(slots_.size())) return;
    // The same place on the other page, or the last slot there.
    Select(page * kSlotsPerPage + selected_ % kSlotsPerPage);
}

// Tells whether the slot may end the panel in this mode, and may put the overwrite question to the
// player on the way. The index must be valid, since it is used unchecked.
bool CSaveSlotsDlg::Takes(int index) {
    const SaveSlot& slot = slots_[static_cast<std::size_t>(index)];
    const bool full = summaries_[static_cast<std::size_t>(index)].has_value();
    // Decided before playerSaves is looked at, so the quick slot and the autosave can be loaded.
    if (mode_ == SlotPanelMode::Load) return full;
    if (!slot.playerSaves) return false;
    if (!full) return true;
    const std::string question = "スロット " + slot.label + " のセーブに上書きしますか？";
    return platform::MessageBox::ask(
               desktop(), texts::kApplicationTitle, platform::utf8ToCp932(question),
               platform::MessageBoxButtons::YesNo, this) == platform::MessageBoxAnswer::Yes;
}

void CSaveSlotsDlg::Choose(int index) {
    // Selected before the question, so the slot stays marked even when Takes refuses it.
    Select(index);
    if (!Takes(index)) return;
    chosen_ = index;
    done_ = true;
}

// Searches the current page alone, because cells of different pages lie on the same rectangles. A
// point in a gap or margin gives -1.
int CSaveSlotsDlg::CellAt(platform::Point point) const {
    const int first = Page() * kSlotsPerPage;
    const int last = std::min(first + kSlotsPerPage, static_cast<int>(slots_.size()));
    for (int index = first; index < last; ++index)
        if (CellRect(index).contains(point)) return index;
    return -1;
}

void CSaveSlotsDlg::PaintCell(platform::Bitmap& target, int index) const {
    const SaveSlot& slot = slots_[static_cast<std::size_t>(index)];
    const std::optional<SaveSummary>& summary = summaries_[static_cast<std::size_t>(index)];
    const platform::Rect cell = CellRect(index);
    const bool picked = index == selected_;
    // The band goes down first, so that the label, frame and text are drawn over it.
    if (picked) {
        target.fillRect({cell.x - kHighlight, cell.y - kHighlight, cell.width + 2 * kHighlight,
                         cell.height + 2 * kHighlight},
                        ws::kSelection);
    }
    platform::TextRenderer* text = desktop().textRenderer();
    // Decides the label's ink: loading needs a save in the slot, saving needs a slot open to the
    // player. An empty numbered slot is therefore plain when saving and greyed when loading.
    const bool usable = mode_ == SlotPanelMode::Load ? summary.has_value() : slot.playerSaves;
    const platform::Color ink =
        picked ? ws::kSelectedText : (usable ? ws::kText : ws::kDisabledText);
    ws::drawUtf8Clipped(target, text, {cell.x, cell.y, cell.width, kLabelHeight}, cell.x + 2,
                        cell.y + 2, slot.label, ink);

    const platform::Rect frame{cell.x, cell.y + kLabelHeight, kFrame.width, kFrame.height};
    ws::drawSunken(target, frame);
    const platform::Rect picture = ThumbnailRect(index);
    // An empty slot has no summary to describe, so it ends here with its word centred in the
    // frame.
    if (!summary) {
        const char* empty = "空き";
        const int x = picture.x + (picture.width - ws::measureUtf8(text, empty)) / 2;
        ws::drawUtf8Clipped(target, text, picture, x, picture.y + (picture.height - 12) / 2, empty,
                            ws::kDisabledText);
        return;
    }
    platform::copyRect(target, picture.x, picture.y, picture.width, picture.height,
                       summary->thumbnail, 0, 0, platform::RasterOp::Copy);
    const SlotText lines = DescribeSave(*summary, names_);
    int y = frame.bottom() + 2;
    for (const std::string* line : {&lines.gameTime, &lines.company, &lines.savedAt}) {
        ws::drawUtf8Clipped(target, text, {cell.x, y, cell.width, kLineHeight}, cell.x + 2, y + 1,
                            *line, picked ? ws::kSelectedText : ws::kText);
        y += kLineHeight;
    }
}

// Redraws the whole client area whatever part was asked for, then the cells of the current page.
void CSaveSlotsDlg::onPaint(const platform::Rect&) {
    platform::Bitmap& target = clientBitmap();
    target.fill(ws::kFace);
    platform::TextRenderer* text = desktop().textRenderer();
    const char* prompt = mode_ == SlotPanelMode::Save ? "セーブするスロットを選んでください。"
                                                      : "ロードするスロットを選んでください。";
    ws::drawUtf8Clipped(target, text, {kMargin, 6, kWidth - 2 * kMargin, 18}, kMargin, 9, prompt,
                        ws::kText);
    const std::string page =
        std::to_string(Page() + 1) + " / " + std::to_string(PageCount(slots_.size()));
    ws::drawUtf8Clipped(target, text, {kMargin, 6, kWidth - 2 * kMargin, 18},
                        kWidth - kMargin - ws::measureUtf8(text, page), 9, page, ws::kText);
    const int first = Page() * kSlotsPerPage;
    const int last = std::min(first + kSlotsPerPage, static_cast<int>(slots_.size()));
    for (int index = first; index < last; ++index) PaintCell(target, index);
    buttons_.paint(target, text);
}

void CSaveSlotsDlg::onMouse(const platform::MouseEvent& event) {
    // The button row sees the event first; one that yields a button goes no further, so it cannot
    // also pick a cell.
    if (const std::optional<int> button = buttons_.mouse(event, *this)) {
        if (*button == kClose) done_ = true;
        if (*button == kPreviousPage) ShowPage(Page() - 1);
        if (*button == kNextPage) ShowPage(Page() + 1);
        invalidate();
        return;
    }
    // While the row is armed its events are kept from the cells.
    if (buttons_.armed() || event.button != platform::MouseButton::Left) return;
    const int cell = CellAt(event.point);
    if (event.action == platform::MouseAction::Press) {
        // A press outside the cells stores -1, so dragging onto a cell and letting go there
        // chooses nothing.
        pressedCell_ = cell;
        if (cell >= 0) Select(cell);
    } else if (event.action == platform::MouseAction::Release) {
        // A cell is chosen as a button is: pressed and let go over it.
        const bool chosen = cell >= 0 && cell == pressedCell_;
        // Cleared before Choose, which may open the overwrite question; the result was worked out
        // above.
        pressedCell_ = -1;
        if (chosen) Choose(cell);
    }
}

void CSaveSlotsDlg::onKey(const platform::KeyEvent& event) {
    if (!event.pressed) return;
    const int count = static_cast<int>(slots_.size());
    const int place = selected_ % kSlotsPerPage;
    switch (event.key) {
        case platform::Key::Escape:
            done_ = true;
            return;
        case platform::Key::Enter:
        case platform::Key::Space:
            Choose(selected_);
            return;
        case platform::Key::Left:
            // Adding count - 1 steps back without a negative remainder: from 0, 13 % 14 is 13.
            // Left and Right thus wrap round the whole list and cross pages.
            Select((selected_ + count - 1) % count);
            return;
        case platform::Key::Right:
            Select((selected_ + 1) % count);
            return;
        case platform::Key::Up:
            if (place >= kColumns) Select(selected_ - kColumns);
            return;
        case platform::Key::Down:
            // Tests whether the page has a lower row at all, not whether the cell straight below
            // exists. From 11 the row starts at 11 + 4 - 3 = 12, below 14, so the move goes ahead
            // and Select clamps 15 to 13.
            if (place < kColumns && selected_ + kColumns - place < count)
                Select(selected_ + kColumns);
            return;
        case platform::Key::PageUp:
            ShowPage(Page() - 1);
            return;
        case platform::Key::PageDown:
            ShowPage(Page() + 1);
            return;
        default:
            return;
    }
}

bool CSaveSlotsDlg::onCloseRequest() {
    // Ends the modal loop; chosen_ is left empty, so Run returns nothing.
    done_ = true;
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/top_dlg.h"

#include "panels/day_intents.h"

namespace {

constexpr int kRowCount = 3;
constexpr int kRowWidth = 260;
constexpr int kRowHeight = 20;
constexpr int kRowLeft = 10;
constexpr int kFirstRowTop = 106;
constexpr int kRowPitch = 24;
constexpr platform::Point kNormalRow{0, 182};
constexpr platform::Point kPressedRow{0, 202};

// A caption starts with a two-byte mark that the rows do not show.
constexpr std::size_t kMarkBytes = 2;
constexpr std::size_t kRowBytes = 28;

// The caption sits 37 pixels into its row and 3 below its top, one pixel further right
// and down while the row is held.
constexpr platform::Point kTextOffset{37, 3};
constexpr platform::Color kRefreshedText = platform::rgb(0, 0, 187);
constexpr platform::Color kTrackedText = platform::rgb(0, 0, 203);
constexpr int kTextWeight = 400;

// Row(1) has its top at 106 + 24 = 130 and a hit range of 11, 131, 269, 149, inset slightly from
// the drawn rectangle. Press and release share that range.
constexpr PanelButton Row(int index) {
    const int top = kFirstRowTop + kRowPitch * index;
    const HitRange range{kRowLeft + 1, top + 1, kRowLeft + kRowWidth - 1, top + kRowHeight - 1};
    return {{kRowLeft, top, kRowWidth, kRowHeight}, kNormalRow, kPressedRow, range, range};
}

constexpr std::array<PanelButton, kRowCount> kRows = {Row(0), Row(1), Row(2)};

}  // namespace

CTopDlg::CTopDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Top) {}

void CTopDlg::SetChoices(const std::array<std::string, 3>& captions,
                         const std::array<LinePosition, 3>& positions) {
    captions_ = captions;
    positions_ = positions;
}

void CTopDlg::Refresh() {
    LoadSkinIfReleased();
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        // A reference, not a copy: the stored caption itself loses its mark and is centred, which
        // is what DrawButtonLook draws later.
        std::string& caption = captions_[row];
        caption.erase(0, kMarkBytes);
        CentreInRow(caption, kRowBytes);
        DrawButtonWithText(kRows[row], false, caption, kTextOffset, kRefreshedText, kTextWeight);
    }
    invalidate();
    show();
    update();
}

std::span<const PanelButton> CTopDlg::Buttons() const {
    return kRows;
}

void CTopDlg::DrawButtonLook(int index, bool pressed) {
    const std::size_t row = static_cast<std::size_t>(index);
    // Nothing is trimmed here, since Refresh has already done it. A row redrawn by tracking keeps
    // this slightly different blue until the next Refresh.
    DrawButtonWithText(kRows[row], pressed, captions_[row], kTextOffset, kTrackedText, kTextWeight);
}

void CTopDlg::OnMouseMove(const platform::MouseEvent& event) {
    CPanelDlg::OnMouseMove(event);
    // Only a row drawn released again reaches the screen at once.
    const int row = PressedItem();
    // The base class has already handled the move, so a row still held with the pointer outside
    // its release range has its released look drawn and waiting.
    if (row >= 0 && DragKeysAccepted(event.keys) &&
        !kRows[static_cast<std::size_t>(row)].releaseRange.contains(event.point)) {
        Flush();
    }
}

void CTopDlg::OnButton(int index) {
    Stage().Intents().TopicChosen(positions_[static_cast<std::size_t>(index)]);
}

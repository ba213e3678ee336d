// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/answer_dlg.h"

#include <string_view>

#include "panels/day_intents.h"
#include "panels/panel_stage.h"

namespace {

// Shows a question's three answers as bars and turns a completed click on one into a two-digit
// code for the day flow. Refresh draws the bars released. After that one bar index ties everything
// together: it picks the bar's geometry, its text in choices and the code that OnButton sends.
constexpr int kBarLeft = 7;
constexpr int kFirstBarTop = 7;
constexpr int kBarPitch = 23;
constexpr int kBarWidth = 230;
constexpr int kBarHeight = 20;
constexpr platform::Point kNormalBar{0, 80};
constexpr platform::Point kPressedBar{0, 100};

constexpr std::size_t kBarBytes = 28;
// The answer sits 10 pixels into its bar and 3 below its top, one pixel further right
// and down while the bar is held.
constexpr platform::Point kTextOffset{10, 3};
constexpr platform::Color kTextColour = platform::rgb(255, 0, 0);
constexpr int kTextWeight = 700;

constexpr std::array<std::string_view, 3> kAnswerCodes = {"00", "01", "02"};

// Bar 1, for example, starts at row 7 + 23 = 30 and fills rows 30 to 49. Its hit range runs from
// (8, 31) to (236, 49), just inside the drawn edge, and serves press and release alike.
constexpr PanelButton Bar(int index) {
    const int top = kFirstBarTop + kBarPitch * index;
    const HitRange range{kBarLeft + 1, top + 1, kBarLeft + kBarWidth - 1, top + kBarHeight - 1};
    return {{kBarLeft, top, kBarWidth, kBarHeight}, kNormalBar, kPressedBar, range, range};
}

constexpr std::array<PanelButton, 3> kBars = {Bar(0), Bar(1), Bar(2)};

}  // namespace

CAnswerDlg::CAnswerDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Answer) {}

void CAnswerDlg::Refresh() {
    // The bar looks are copied out of the skin, so it has to be loaded before the first draw.
    LoadSkinIfReleased();
    for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
        CentreInRow(choices[bar], kBarBytes);
        DrawButtonLook(static_cast<int>(bar), false);
    }
}

std::span<const PanelButton> CAnswerDlg::Buttons() const {
    return kBars;
}

void CAnswerDlg::DrawButtonLook(int index, bool pressed) {
    const std::size_t bar = static_cast<std::size_t>(index);
    DrawButtonWithText(kBars[bar], pressed, choices[bar], kTextOffset, kTextColour, kTextWeight);
}

void CAnswerDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    // Decided before the base handler runs, so the result does not depend on what that handler
    // does to the press. With no bar pressed the index is negative, and the check on it keeps
    // kBars from being indexed.
    const int bar = PressedItem();
    const bool chooses =
        bar >= 0 && kBars[static_cast<std::size_t>(bar)].releaseRange.contains(event.point);
    CPanelDlg::OnLeftButtonUp(event);
    if (chooses) return;
    // Whatever was left pressed or half drawn, the three bars show as offered again.
    for (std::size_t other = 0; other < kBars.size(); ++other)
        DrawButtonLook(static_cast<int>(other), false);
    invalidate();
}

void CAnswerDlg::OnButton(int index) {
    Stage().Intents().AnswerChosen(std::string(kAnswerCodes[static_cast<std::size_t>(index)]));
}

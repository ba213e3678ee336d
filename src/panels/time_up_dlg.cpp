// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/time_up_dlg.h"

#include <algorithm>

#include "panels/day_intents.h"
#include "state/calendar.h"
#include "state/pict_doc.h"

namespace {

// Offers three ways to leave a meeting and passes the chosen one's script position to the day
// flow. SetTargets has to supply the positions before a button is released. ThirdAvailable decides
// from the document whether the third button is open, and both the drawing in Refresh and the
// press test in IsButtonLive ask it.
constexpr int kThird = 2;
constexpr int kLastDay = kDayCount - 1;
constexpr platform::Point kThirdDisabledImage{154, 209};

constexpr std::array<PanelButton, 3> kButtons = {{
    {.rect = {15, 106, 77, 32},
     .normalImage = {0, 145},
     .pressedImage = {77, 145},
     .pressRange = {16, 107, 91, 137},
     .releaseRange = {16, 107, 91, 137}},
    {.rect = {102, 106, 77, 32},
     .normalImage = {0, 177},
     .pressedImage = {77, 177},
     .pressRange = {103, 107, 178, 137},
     .releaseRange = {103, 107, 178, 137}},
    {.rect = {189, 106, 77, 32},
     .normalImage = {0, 209},
     .pressedImage = {77, 209},
     .pressRange = {190, 107, 265, 137},
     .releaseRange = {190, 107, 265, 137}},
}};

// Which of the three targets each button goes on at.
constexpr std::array<std::size_t, 3> kTargetOfButton = {2, 0, 1};

// Staying on is open on a day while one of the week's reference days has no date
// scheduled. The last day is decided by the ending instead.
constexpr int kNoDay = -1;
struct StayRule {
    int firstDay;
    int lastDay;
    std::array<int, 2> referenceDays;
};
// The day ranges do not overlap, so at most one rule fits a day. On day 3, staying is open unless
// both day 5 and day 6 have a date; on day 5 only day 6 counts.
constexpr std::array<StayRule, 5> kStayRules = {{
    {0, 4, {5, 6}},
    {5, 5, {6, kNoDay}},
    {6, 12, {13, kNoDay}},
    {13, 19, {20, kNoDay}},
    {20, 26, {26, kNoDay}},
}};

}  // namespace

CTimeUpDlg::CTimeUpDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::TimeUp) {}

std::span<const PanelButton> CTimeUpDlg::Buttons() const {
    return kButtons;
}

bool CTimeUpDlg::ThirdAvailable() const {
    const CPictDoc& doc = Stage().Document();
    if (doc.dayIndex == kLastDay) return doc.endingCharacter == -1;
    for (const StayRule& rule : kStayRules) {
        if (doc.dayIndex < rule.firstDay || doc.dayIndex > rule.lastDay) continue;
        return std::ranges::any_of(rule.referenceDays, [&doc](int day) {
            // kNoDay only fills the second slot and must be skipped, or it would be looked up as a
            // day.
            return day != kNoDay && doc.FindDateCharacter(day) == -1;
        });
    }
    // A day outside the calendar offers no staying on.
    return false;
}

bool CTimeUpDlg::IsButtonLive(int index) const {
    return index != kThird || ThirdAvailable();
}

void CTimeUpDlg::Refresh() {
    CPanelDlg::Refresh();
    DrawButton(kButtons[0], false);
    DrawButton(kButtons[1], false);
    const PanelButton& third = kButtons[kThird];
    if (ThirdAvailable()) {
        DrawButton(third, false);
    } else {
        surface.CopyRect(third.rect.x, third.rect.y, third.rect.width, third.rect.height, surface,
                         kThirdDisabledImage.x, kThirdDisabledImage.y);
        invalidate(third.rect);
    }
    show();
    update();
}

void CTimeUpDlg::OnButton(int index) {
    // Button order differs from segment order: button 0 takes targets_[2], button 1 targets_[0]
    // and button 2 targets_[1].
    Stage().Intents().LeaveChosen(targets_[kTargetOfButton[static_cast<std::size_t>(index)]]);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "panels/panel_base.h"
#include "state/character_record.h"

// The diary: one page per day of the calendar for the character the player is with,
// grouped by week under four tabs, with two arrows that step a day back or forward. A
// page shows the date, the three marks of the day (affection, dating, intimacy), the
// fortune of the day and the record of what happened. The diary only reads the game.
//
// Surface: the skin below the face; its blank face, the tab looks, the marks and the
// arrow looks lie under the shown rows.
class CDiaryDlg final : public CPanelDlg {
  public:
    static constexpr int kMarkCount = 3;

    explicit CDiaryDlg(const PanelContext& context);

    // Binds the diary to the current character and opens it on today's page. Does not
    // show the window; callers do.
    void Refresh() override;

    // The shown day (0..27) and the week whose tab is drawn selected (0..3).
    int Day() const { return shownDay_; }
    int Tab() const { return shownWeek_; }
    // The character whose pages are shown: the current one at the last refresh.
    int Character() const { return character_; }
    // The page as a saved play's day start found it, drawn again.
    void RestoreShown(int day, int week, int character);
    // The control held down: 1..4 the week tab (its number plus one), 5 the previous-day
    // arrow, 6 the next-day arrow; -1 while none is.
    int PressedButton() const { return PressedItem() < 0 ? -1 : PressedItem() + 1; }

    // What the shown page says (CP932): the date with its weekday, the marks that are
    // on, the fortune without its marks and the record as drawn (blank while hidden).
    const std::string& DateLabel() const { return dateLabel_; }
    const std::array<bool, kMarkCount>& Marks() const { return marks_; }
    const std::string& FortuneText() const { return fortuneText_; }
    const std::string& RecordText() const { return recordText_; }

  private:
    std::span<const PanelButton> Buttons() const override;
    bool IsButtonLive(int index) const override;
    bool FlushesFeedback() const override { return false; }
    void DrawButtonLook(int index, bool pressed) override;
    void OnLeftButtonDown(const platform::MouseEvent& event) override;
    void OnLeftButtonUp(const platform::MouseEvent& event) override;
    void OnButton(int index) override;

    void DrawWeekTabs(int week);
    void DrawPage();
    void DrawDate();
    void DrawFortune();
    void DrawRecord();
    void DrawArrows();
    void DrawArrow(int index, bool pressed);
    void DrawBody(platform::Point at, std::string_view text);
    // The record of the character shown; null when no character is.
    const CharacterRecord* ShownRecord() const;

    int character_ = -1;
    int shownWeek_ = 0;
    int shownDay_ = 0;
    std::string dateLabel_;
    std::array<bool, kMarkCount> marks_{};
    std::string fortuneText_;
    std::string recordText_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "panels/panel_base.h"

// The profile of the character the player is with: five tabs, each heading a prepared
// page of the character's profile picture. The tab last chosen stays chosen across
// characters and across hiding and showing.
//
// Surface: the blank face of the skin below the shown rows, and below it the
// character's five pages, one under the other.
class CProfileDlg final : public CPanelDlg {
  public:
    static constexpr int kTabCount = 5;

    explicit CProfileDlg(const PanelContext& context);

    // Puts the current character's pages in and shows the chosen tab's. Does not show
    // the window; callers do.
    void Refresh() override;
    // Shows page tab (0..4) under its selected tab; any other tab is ignored.
    void SelectTab(int tab);

    // The tab whose page is shown (0..4).
    int Page() const { return currentTab_; }
    // The character whose pages are in: the current one at the last refresh.
    int Character() const { return character_; }
    // The tab the left button went down on, plus one (1..5); -1 while none.
    int PressedTab() const { return PressedItem() < 0 ? -1 : PressedItem() + 1; }

  private:
    std::span<const PanelButton> Buttons() const override;
    // A tab has no pressed look: a press only remembers it, and a drag shows nothing.
    void DrawButtonLook(int, bool) override {}
    bool FlushesFeedback() const override { return false; }
    void OnMouseMove(const platform::MouseEvent&) override {}
    void OnButton(int index) override { SelectTab(index); }

    int currentTab_ = 0;
    int character_ = -1;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "panels/panel_base.h"

// The photo of the current character in one of three outfits, chosen on its tabs. The
// outfit chosen last stays chosen for the next character and the next game.
//
// Surface: rows 0..358 the shown face, then the blank face "part_pct" with the selected
// look of a tab at its first tab and the unselected look at its second.
class CPhotoDlg final : public CPanelDlg {
  public:
    static constexpr int kWinter = 0;
    static constexpr int kSummer = 1;
    static constexpr int kSwimsuit = 2;

    explicit CPhotoDlg(const PanelContext& context);

    // Shows the current character in the outfit chosen last. Asks for a paint; does
    // not show the window.
    void Refresh() override;

    // kWinter, kSummer or kSwimsuit.
    int Outfit() const { return outfit_; }
    // The picture shown ("PCT_0301"); empty while there is no current character.
    const std::string& Picture() const { return picture_; }
    // The tab and picture as a saved play's day start found them, drawn again (the
    // picture is the one of whoever was current when it was chosen).
    void RestoreShown(int outfit, const std::string& picture);
    // The outfit of the tab held down, plus one; -1 while none is.
    int PressedTab() const;

  protected:
    std::span<const PanelButton> Buttons() const override;
    // A tab shows no pressed look: it only acts on its release.
    void DrawButtonLook(int index, bool pressed) override {
        (void)index;
        (void)pressed;
    }
    bool FlushesFeedback() const override { return false; }
    void OnButton(int index) override { SelectOutfit(index); }

  private:
    void SelectOutfit(int outfit);
    void DrawTab(int tab, bool selected);

    int outfit_ = kSummer;
    std::string picture_;
};

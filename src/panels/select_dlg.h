// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "panels/panel_base.h"
#include "state/character_record.h"

// The select window: the characters the player may meet now, one name plate each in a
// grid of three columns and four rows. Which plates show, and how, is the day's column
// of the scenario's availability table. A picked plate is told to the day flow, which
// makes that character current and brings up the character scene: the diary, photo and
// profile and the command bar.
class CSelectDlg final : public CPanelDlg {
  public:
    // A plate's state. Any other value is drawn and treated like kAbsent.
    static constexpr int kFree = 1;    // can be met today
    static constexpr int kBusy = 2;    // listed but cannot be met today: the second look
    static constexpr int kAbsent = 3;  // no plate
    static constexpr int kMet = 4;     // the player chose to meet the character today

    explicit CSelectDlg(const PanelContext& context);

    // Sets every plate from today's column of "OutIn.sin"; a missing table leaves every
    // plate absent. Does not redraw. Always 1.
    int LoadAvailability();

    // The face with each plate in its released look for its state.
    void Refresh() override;

    // kAbsent for a character outside 0..11.
    int PlateState(int character) const;
    const std::array<int, kCharacterCount>& PlateStates() const { return plateStates_; }
    // Ignores a character outside 0..11.
    void SetPlateState(int character, int state);

    // The character whose plate is held down, or -1.
    int PressedPlate() const { return PressedItem(); }

  protected:
    std::span<const PanelButton> Buttons() const override { return plates_; }
    bool IsButtonLive(int character) const override;
    bool AcceptsPress() const override { return Painted(); }
    bool FlushesFeedback() const override { return false; }
    void OnButton(int character) override;
    bool OffersChoice() const override { return true; }
    void OnLeftButtonDown(const platform::MouseEvent& event) override;

  private:
    std::array<int, kCharacterCount> plateStates_;
    // Indexed by character; each plate's looks follow its state.
    std::array<PanelButton, kCharacterCount> plates_;
};

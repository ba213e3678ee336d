// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "panels/panel_base.h"

// The announce card that opens each situation of the day: a picture, the date, a
// situation label and one confirm button. Refreshing it composes the card for the
// game's phase and, where the phase announces something, shows it; confirming it (the
// button or Enter) tells the day flow, which moves the day on by the same phase, and
// hides the card.
//
// Surface: rows 0..134 the shown card, then the skin: its blank face, the 28 date
// labels in two columns, and the situation, time-slot and last-day labels and the
// button's two looks in the column on the right.
class CAnnounceDlg final : public CPanelDlg {
  public:
    explicit CAnnounceDlg(const PanelContext& context);

    void Refresh() override;
    // The confirm.
    void OnOK() override;

    // The picture of the card composed last ("ANC_ROUD", "ANC_MN03", ...); empty when
    // the phase has none.
    const std::string& CardKind() const { return cardKind_; }
    // The skin row (from the top of the skin) of the label drawn beside the date on the
    // card composed last: a situation, time-slot or last-day label; -1 for none.
    int SituationLabelRow() const { return labelRow_; }
    // 1 while the confirm button is held, -1 otherwise.
    int PressedButton() const { return PressedItem() == 0 ? 1 : -1; }

  protected:
    std::span<const PanelButton> Buttons() const override;
    // The press only draws; a drag shows its look at once.
    bool FlushesFeedback() const override { return false; }
    void OnMouseMove(const platform::MouseEvent& event) override;
    void OnButton(int index) override;

  private:
    struct Card;

    // The blank face with the button drawn released.
    void ComposeBlankCard();
    // The card of the game's phase; the evening's also decides whom it is about.
    Card CardForPhase();
    Card EveningCard();
    void ShowCard(const Card& card);
    // The last evening makes room for the ending slideshow before it shows.
    void PrepareEnding();
    void CopyDateLabel();
    // Copies a block of the skin (skin coordinates) onto the card.
    void CopySkinBlock(int skinX, int skinY, platform::Size size, platform::Point to);

    std::string cardKind_;
    int labelRow_ = -1;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "panels/panel_base.h"

// The date ticket of an arranged date: the current character's portrait and name plate
// and, before the last day, the agreed day. Its one button (or Enter) dismisses it and
// the script goes on. The message window owns it.
//
// Surface: the skin below the shown rows; a refusal ticket draws its own skin there,
// and the next ticket starts again from the date skin.
class CDateDlg final : public CPanelDlg {
  public:
    static constexpr int kSpecialTicket = 5;
    static constexpr int kRefusalTicket = 6;

    explicit CDateDlg(const PanelContext& context);

    // Composes the ticket of ticketKind for the current character and day. The caller
    // shows the window.
    void Refresh() override;
    // The button's action, told to the day flow: the ticket goes and the script goes on.
    void OnOK() override;

    // 0..4 one of the five dates, 5 the special ticket, 6 a refusal.
    int ticketKind = 0;

  private:
    std::span<const PanelButton> Buttons() const override;
    // A held button stays drawn pressed until the release.
    void OnMouseMove(const platform::MouseEvent& event) override { (void)event; }
    void OnLeftButtonUp(const platform::MouseEvent& event) override;
    void OnButton(int index) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "panels/panel_base.h"
#include "state/line_list.h"

// The time-up window: when a meeting's time is up, three ways to take leave, each
// going on at its own place in the character's script. The third way (staying on) is
// open only while no date is coming that it would get in the way of; otherwise it is
// drawn disabled and takes no press.
//
// Surface: the skin in place, its face on top and the buttons' looks in rows below.
class CTimeUpDlg final : public CPanelDlg {
  public:
    explicit CTimeUpDlg(const PanelContext& context);

    // The places of the first, second and third segment the leave-taking named.
    void SetTargets(std::array<LinePosition, 3> targets) { targets_ = targets; }
    const std::array<LinePosition, 3>& Targets() const { return targets_; }

    // Draws the three buttons and shows the window with activation, painted at once.
    void Refresh() override;

    // Whether the third button takes presses today.
    bool ThirdAvailable() const;

  protected:
    std::span<const PanelButton> Buttons() const override;
    bool IsButtonLive(int index) const override;
    void OnButton(int index) override;
    bool OffersChoice() const override { return true; }

  private:
    std::array<LinePosition, 3> targets_{};
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>

#include "panels/panel_base.h"
#include "state/line_list.h"

// The top window: the three topics offered in a meeting, one row each. Releasing a row
// goes on with the running script where that topic's segment starts.
//
// Surface: the skin in place, its face in the shown rows and the two row backgrounds
// (normal, pressed) below them.
class CTopDlg final : public CPanelDlg {
  public:
    explicit CTopDlg(const PanelContext& context);

    // The captions as the day flow read them and where each topic's segment starts in
    // the running script list.
    void SetChoices(const std::array<std::string, 3>& captions,
                    const std::array<LinePosition, 3>& positions);
    // Draws the three rows and shows the window at once. Each refresh drops the first
    // two bytes of every caption (its mark) and centres the rest, so the captions are
    // set again before every refresh.
    void Refresh() override;

    // The captions as drawn (CP932).
    const std::array<std::string, 3>& Captions() const { return captions_; }
    // 1..3 while a row is held down, -1 otherwise.
    int PressedRow() const { return PressedItem() < 0 ? -1 : PressedItem() + 1; }

  private:
    std::span<const PanelButton> Buttons() const override;
    // A row follows the pointer whenever the left button is held, whatever else is.
    bool DragKeysAccepted(platform::KeyState keys) const override {
        return (keys & platform::kLeftButton) != 0;
    }
    bool FlushesFeedback() const override { return false; }
    void DrawButtonLook(int index, bool pressed) override;
    void OnMouseMove(const platform::MouseEvent& event) override;
    void OnButton(int index) override;
    bool OffersChoice() const override { return true; }

    std::array<std::string, 3> captions_;
    std::array<LinePosition, 3> positions_{};
};

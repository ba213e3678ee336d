// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>

#include "panels/panel_base.h"

// The answer window: the three answers of a script's question, one bar each. The bar
// released is told to the day flow, which makes it the script's answer code and lets the
// script go on. The message window owns it.
//
// Surface: the skin in place, its face in the shown rows and the two bar looks
// (normal, pressed) below them.
class CAnswerDlg final : public CPanelDlg {
  public:
    explicit CAnswerDlg(const PanelContext& context);

    // Centres the three answers in their bars (the stored texts keep the spaces until
    // the script sets new ones) and draws the bars. The caller shows the window.
    void Refresh() override;

    // The scripts' one result register: "00", "01" or "02" as the player answered or
    // a test command found. Nothing clears it.
    std::string answerCode;
    // The three answers of the question asked last.
    std::array<std::string, 3> choices;

  private:
    std::span<const PanelButton> Buttons() const override;
    bool FlushesFeedback() const override { return false; }
    void DrawButtonLook(int index, bool pressed) override;
    void OnLeftButtonUp(const platform::MouseEvent& event) override;
    void OnButton(int index) override;
    bool OffersChoice() const override { return true; }
};

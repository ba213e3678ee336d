// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/panel_base.h"

// The command bar of the character scene, after a character was picked on the select
// window: go (meet the character today, live only while the plate is free), album (the
// character's pictures) and back (to the choice scene). Go and back are the day flow's
// to carry out; the album opens here.
class CCommandDlg final : public CPanelDlg {
  public:
    static constexpr int kGo = 1;
    static constexpr int kAlbum = 2;
    static constexpr int kBack = 3;

    explicit CCommandDlg(const PanelContext& context);

    // Draws go in its normal look while it is live, else disabled, and album and back
    // in their normal looks.
    void Refresh() override;

    // kGo, kAlbum or kBack while held down, else -1.
    int PressedButton() const;
    // Whether the current character's plate on the select window is free.
    bool GoLive() const;

  protected:
    std::span<const PanelButton> Buttons() const override;
    bool IsButtonLive(int index) const override;
    void OnButton(int index) override;

  private:
    void OpenAlbum();
    // Leaves the character scene: the bar and the character's panels go.
    void HideCharacterScene();
};

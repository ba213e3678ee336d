// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/ui/window.h"

// The notice a first run opens with: a modal pop-up showing the notice picture over the
// whole dialog. A left click on it, Enter or Esc closes it.
class CFirstRunNoticeDlg final : public platform::Window {
  public:
    explicit CFirstRunNoticeDlg(platform::Desktop& desktop);

    // Shows the notice centred on the desktop and waits until it is closed (or the
    // loop stops).
    void DoModal();
    // Closes it as the player's click does.
    void OnOK() { closed_ = true; }

  protected:
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    bool onCloseRequest() override;

  private:
    platform::Bitmap picture_;
    bool closed_ = false;
};

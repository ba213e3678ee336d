// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/ui/window.h"

// A short line drawn over the desktop's wallpaper, above the game window's corner,
// that says what a save did and fades out by itself: no box, nothing to answer, and
// it takes neither the focus nor the activation.
class CSaveNoticeWnd final : public platform::Window {
  public:
    static constexpr platform::Millis kShownTime = 1200;
    static constexpr platform::Millis kFadeTime = 800;
    static constexpr int kFadeSteps = 8;

    // On the main frame's client area.
    explicit CSaveNoticeWnd(platform::Window& mainFrame);

    // Shows the line (CP932) from full strength again.
    void Show(const std::string& cp932Text);
    void Dismiss();
    const std::string& Text() const { return text_; }

  protected:
    void onPaint(const platform::Rect& area) override;
    void onTimer(platform::TimerId id) override;

  private:
    std::string text_;
    int fadeStep_ = 0;
};

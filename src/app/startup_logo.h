// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/core/clock.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/window.h"

// The logo shown over the main frame while the game comes up: the logo picture with the
// registered player's name on it, "登録者名：" directly followed by the surname and the
// given name. Neither clicks nor keys close it; its timer does, once.
class CStartupLogoWnd final : public platform::Window {
  public:
    static constexpr platform::TimerId kCloseTimer = 1;
    static constexpr platform::Millis kShowTime = 750;

    // owner is the main frame, which is repainted when the logo goes.
    CStartupLogoWnd(platform::Desktop& desktop, platform::Window& owner, const std::string& surname,
                    const std::string& givenName);

    // Centres the logo on its owner, shows it painted at once and starts its timer.
    void Show();
    // The line written on the logo (CP932).
    const std::string& NameLine() const { return nameLine_; }
    // Whether the timer has taken the logo away.
    bool Closed() const { return closed_; }

  protected:
    void onPaint(const platform::Rect& area) override;
    void onTimer(platform::TimerId id) override;

  private:
    platform::Window& owner_;
    platform::Bitmap picture_;
    std::string nameLine_;
    bool closed_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "platform/ui/widgets/widget_button_row.h"
#include "platform/ui/window.h"
#include "player/player_options.h"

// The player's settings in one modal dialog: a row per option, Up and Down (or a click)
// pick a row, Left and Right (or a click on the row's "<" and ">") change its value,
// and OK (Enter) or Cancel (Esc) end it. The options change only with OK.
class CSettingsDlg final : public platform::Window {
  public:
    CSettingsDlg(platform::Desktop& desktop, platform::Window* owner, const PlayerOptions& options);

    // Shows the dialog centred and waits; the options as the player left them with OK,
    // nothing with Cancel, Esc, or a loop that stopped first.
    std::optional<PlayerOptions> Run();

    const PlayerOptions& Options() const { return options_; }
    int Row() const { return row_; }

  private:
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    bool onCloseRequest() override;

    void Change(int row, int step);

    PlayerOptions options_;
    platform::ButtonRow buttons_;
    int row_ = 0;
    std::optional<bool> accepted_;
};

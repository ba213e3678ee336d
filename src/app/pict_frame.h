// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/widgets/menu.h"
#include "platform/ui/window.h"

class CPictView;

namespace platform {
class Settings;
}

// The game window "メイン": a captioned child of the main frame's client area around the
// 640 x 480 main view, placed where it was left while that corner lies inside the main
// frame's client area less a 10-pixel margin, else near the top centre. It has no
// sizing border, so the player can move it but never enlarge it.
//
// Its commands are the music menu's and the Window menu's. The Window menu brings back
// a panel the game is not showing now; while the title, the ending or a dissolve runs
// every one of its entries is disabled, so a panel never comes up over them.
class CPictFrame final : public platform::Window {
  public:
    static constexpr platform::Size kClientSize{640, 480};

    CPictFrame(platform::Window& mainFrame, const platform::Settings& settings);

    // The view the window holds; null until it is made.
    CPictView* ActiveView() const;

    // Whether the command is one of the music or Window menu's.
    static bool HandlesCommand(platform::CommandId command);
    // Whether the entry can be chosen now, and whether it carries a check mark.
    bool IsCommandEnabled(platform::CommandId command) const;
    bool IsCommandChecked(platform::CommandId command) const;
    // Carries out a command of those menus if it is enabled now (the state may have
    // changed since its menu opened); false for any other command.
    bool OnCommand(platform::CommandId command);
};

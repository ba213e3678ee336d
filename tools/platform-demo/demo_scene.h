// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "demo_windows.h"
#include "platform/ui/widgets/menu_bar.h"

namespace platform::demo {

// Everything the demo shows, on any desktop: the main frame with its menu bar, the
// button, animation and name panels, and the boxes the menu and closing open.
// Closing the frame asks Yes/No/Cancel; Yes prints the typed name, Yes and No quit.
class DemoScene {
  public:
    explicit DemoScene(Desktop& desktop);

    DemoFrame& frame() { return frame_; }
    MenuBar& menuBar() { return menuBar_; }
    AnimationPanel& animation() { return animation_; }
    NamePanel& namePanel() { return names_; }

  private:
    void run(CommandId command);
    void openFile();
    void confirmClose();

    Desktop& desktop_;
    DemoFrame frame_;
    MenuBar menuBar_;
    ButtonPanel buttons_;
    AnimationPanel animation_;
    NamePanel names_;
};

}  // namespace platform::demo

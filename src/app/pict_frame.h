#pragma once

#include "platform/ui/window.h"

namespace platform {
class Settings;
}

// The game window "メイン": a captioned child of the main frame's client area around the
// 640 x 480 main view, placed where it was left while that corner lies inside the main
// frame's client area less a 10-pixel margin, else near the top centre.
class CPictFrame final : public platform::Window {
  public:
    static constexpr platform::Size kClientSize{640, 480};

    CPictFrame(platform::Window& mainFrame, const platform::Settings& settings);
};

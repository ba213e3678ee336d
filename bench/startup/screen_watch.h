// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Watches an X display from outside the program on it, for programs that cannot report
// their own first frame: the frame counts as shown once the program's top-level window
// holds exactly the picture it settles on. That picture is taken once, from a start
// left to settle (`remember`), and later starts are timed against it (`waitFor`).
class ScreenWatch {
  public:
    explicit ScreenWatch(const std::string& display);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Takes the picture of the largest window now mapped on the screen; false when
    // there is none.
    bool remember();
    // Waits until a mapped window shows the remembered picture; false on timeout.
    bool waitFor(std::chrono::milliseconds timeout);

  private:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Area> largestWindow();
    std::optional<std::vector<std::uint8_t>> grab(const Area& area);

    void* display_ = nullptr;  // Display*, kept out of this header with Xlib's macros
    Area area_;
    std::vector<std::uint8_t> picture_;
};

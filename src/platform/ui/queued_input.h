// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/ui/input.h"

namespace platform {

// The input events a host queues into the desktop, as the desktop keeps them until
// the loop dispatches them (points in desktop coordinates).
namespace queued {
struct MouseMove {
    Point point;
    friend bool operator==(const MouseMove&, const MouseMove&) = default;
};
struct MouseButtonChange {
    MouseButton button;
    bool pressed;
    Point point;
    friend bool operator==(const MouseButtonChange&, const MouseButtonChange&) = default;
};
struct MouseWheel {
    bool up;
    Point point;
    friend bool operator==(const MouseWheel&, const MouseWheel&) = default;
};
struct KeyChange {
    Key key;
    bool pressed;
    bool repeat;
    friend bool operator==(const KeyChange&, const KeyChange&) = default;
};
struct FileDrop {
    Point point;
    std::vector<std::string> paths;
    friend bool operator==(const FileDrop&, const FileDrop&) = default;
};
struct QuitRequest {
    friend bool operator==(const QuitRequest&, const QuitRequest&) = default;
};
}  // namespace queued

using QueuedInput =
    std::variant<queued::MouseMove, queued::MouseButtonChange, queued::MouseWheel,
                 queued::KeyChange, TextEvent, queued::FileDrop, queued::QuitRequest>;

}  // namespace platform

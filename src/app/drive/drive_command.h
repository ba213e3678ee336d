// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/widgets/message_box.h"

namespace drive {

enum class Verb {
    Advance,
    Click,
    Press,
    Move,
    Release,
    Wheel,
    Key,
    Text,
    Answer,
    File,
    Shot,
    State,
    Segment
};

// A key with the modifiers held while it is pressed (Ctrl+O is Key 'O' with kCtrlKey).
struct KeyChord {
    platform::Key key = platform::Key::Unknown;
    platform::KeyState modifiers = 0;
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// One line of a drive file, parsed. Only the fields of its verb are meaningful.
struct DriveCommand {
    int line = 0;
    Verb verb = Verb::State;
    platform::Millis ms = 0;            // Advance
    std::optional<std::string> window;  // mouse verbs: a settings section, else desktop
    platform::Point point;              // mouse verbs
    bool wheelUp = false;               // Wheel: up, else down
    KeyChord chord;                     // Key
    std::string text;                   // Text and Segment (UTF-8), File and Shot (paths)
    int character = 0;                  // Segment: 0..11
    int day = 0;                        // Segment: 0..27
    platform::MessageBoxAnswer answer = platform::MessageBoxAnswer::Ok;  // Answer
    friend bool operator==(const DriveCommand&, const DriveCommand&) = default;
};

}  // namespace drive

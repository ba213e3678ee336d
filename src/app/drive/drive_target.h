// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/drive/drive_command.h"
#include "app/drive/drive_snapshot.h"

namespace drive {

enum class PointerAction { Click, Press, Move, Release, WheelUp, WheelDown };

// The running program as a drive file sees it: what the runner may do to it and read
// from it. The game session implements it on the headless host; tests use fakes.
class DriveTarget {
  public:
    virtual ~DriveTarget() = default;

    // Starts the program. Whenever it then waits in a modal loop with nothing to do
    // (a box at start-up included), it calls `whileWaiting`, which runs the next
    // command and answers false once the drive has nothing more to give. False when
    // the program could not start.
    virtual bool start(std::function<bool()> whileWaiting) = 0;
    // False once the program has ended by itself (its own exit command).
    virtual bool running() const = 0;

    virtual void advance(platform::Millis ms) = 0;
    // The left button (or just the mouse, or a notch of its wheel) at desktop
    // coordinates, or at client coordinates of the window with that section; false when
    // there is no such window.
    virtual bool pointer(PointerAction action, const std::optional<std::string>& window,
                         platform::Point point) = 0;
    virtual void key(const KeyChord& chord) = 0;
    virtual void type(const std::string& utf8) = 0;
    // Answer the modal box or dialog waiting now, or else the next one that waits.
    virtual void answerMessageBox(platform::MessageBoxAnswer answer) = 0;
    virtual void chooseFile(const std::string& path) = 0;
    virtual bool saveShot(const std::string& path) = 0;
    // Starts segment `name` (UTF-8) of a character's script of a day in the message
    // window, as the day flow would; false, with why, when it cannot.
    virtual bool playSegment(int character, int day, const std::string& name, std::string& why) = 0;
    virtual DriveSnapshot snapshot() = 0;

    // Ends the program as its host window's close would, writing what it writes on
    // exit; answers the program's exit status.
    virtual int finish() = 0;
};

}  // namespace drive

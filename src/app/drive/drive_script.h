// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "app/drive/drive_command.h"

namespace drive {

// A line that needs no work: blank, or a comment starting with '#'.
struct NothingToDo {};

// Why a line was refused, as "line N: ..." for the person who wrote the file.
struct DriveError {
    std::string message;
};

using ParsedLine = std::variant<NothingToDo, DriveCommand, DriveError>;

// "line N: why", the form of every complaint about a drive file.
std::string lineMessage(int lineNumber, std::string_view why);

// Reads one line of a drive file (numbered from 1); a trailing carriage return is
// ignored, so files written on any system read the same.
ParsedLine parseDriveLine(std::string_view line, int lineNumber);

// Every command with its arguments and what it does, one per line.
std::string driveHelp();

}  // namespace drive

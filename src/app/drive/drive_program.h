// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/game_session.h"

namespace platform {
class HeadlessHost;
}

namespace drive {

// `korva --headless --drive FILE`: boots the game on the host and runs the commands
// of FILE ("-" for standard input); state lines go to standard output, refusals to
// standard error. Answers the exit status: 0 at the end of the file, 2 for a line
// that could not be run or a file that cannot be read, 1 when the game cannot start.
int RunDriveFile(platform::HeadlessHost& host, GameSession::Options options,
                 const std::string& file);

}  // namespace drive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_program.h"

#include <fstream>
#include <iostream>

#include "app/drive/drive_runner.h"
#include "app/drive/game_drive_target.h"

namespace drive {

// Picks where the commands come from, a named file or standard input for "-", and hands that
// stream with a game target to a DriveRunner, whose status it returns; an unreadable file gives
// kRefusedStatus before a target is built.
int RunDriveFile(platform::HeadlessHost& host, GameSession::Options options,
                 const std::string& file) {
    std::ifstream named;
    if (file != "-") {
        named.open(file);
        if (!named) {
            std::cerr << "korva: cannot read the drive file \"" << file << "\"\n";
            return DriveRunner::kRefusedStatus;
        }
    }
    std::istream& input = file == "-" ? std::cin : named;
    GameDriveTarget target(host, std::move(options), std::cerr);
    return DriveRunner(input, target, std::cout, std::cerr).run();
}

}  // namespace drive

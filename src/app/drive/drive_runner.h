// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>

#include "app/drive/drive_command.h"
#include "app/drive/drive_target.h"

namespace drive {

// Runs a drive file against a target, one line at a time as it is read, so a pipe
// can feed it interactively. `state` lines go to `output`; refusals to `errors`.
class DriveRunner {
  public:
    static constexpr int kRefusedStatus = 2;

    DriveRunner(std::istream& input, DriveTarget& target, std::ostream& output,
                std::ostream& errors);

    // Starts the target, runs every line and finishes the target. Answers the
    // target's exit status, or kRefusedStatus after a line that could not be run.
    int run();

  private:
    // Runs the next command; false at the end of the input, after a refusal, or
    // when the program has ended.
    bool step();
    void execute(const DriveCommand& command);
    void refuse(const DriveCommand& command, const std::string& why);

    std::istream& input_;
    DriveTarget& target_;
    std::ostream& output_;
    std::ostream& errors_;
    int lineNumber_ = 0;
    bool refused_ = false;
};

}  // namespace drive

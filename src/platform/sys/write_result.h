// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

namespace platform {

// How writing a file ended: done, or the step that failed with the system's reason,
// so that a caller can tell the player a full disk from a folder that refuses.
class WriteResult {
  public:
    static WriteResult done() { return WriteResult({}, 0); }
    // A failure with the errno the failing call left; a call that left none counts
    // as an input/output error, so a failure never reads as done.
    static WriteResult failed(std::string_view step, int errorNumber) {
        return WriteResult(step, errorNumber != 0 ? errorNumber : EIO);
    }

    bool ok() const { return errorNumber_ == 0; }
    explicit operator bool() const { return ok(); }
    // The errno of the failure (ENOSPC, EROFS, EACCES, ...); 0 when the write was done.
    int errorNumber() const { return errorNumber_; }
    // The step that failed ("create", "write", "flush", "rename", or a writer's own
    // "check" of what it was given); empty when done.
    std::string_view step() const { return step_; }
    // A short line for a log: "rename: No space left on device"; "done" on success.
    std::string text() const;

  private:
    WriteResult(std::string_view step, int errorNumber) : step_(step), errorNumber_(errorNumber) {}
    std::string_view step_;  // always one of the literals above
    int errorNumber_;
};

}  // namespace platform

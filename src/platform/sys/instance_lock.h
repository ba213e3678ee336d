// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// Marks the one running copy of the program: an exclusive flock on a lock file,
// held for the object's lifetime. The kernel drops the lock when the process
// ends, however it ends, so a crash never leaves a stale lock behind.
class InstanceLock {
  public:
    struct Attempt {
        std::unique_ptr<InstanceLock> lock;  // set when this process now holds it
        bool heldElsewhere = false;          // another running copy holds it
        std::string error;                   // why the lock file could not be used
    };

    // Creates the lock file (and its folder) when missing; never waits.
    static Attempt acquire(const std::filesystem::path& lockFile);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform

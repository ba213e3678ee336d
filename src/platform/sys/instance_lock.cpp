// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

InstanceLock::Attempt InstanceLock::acquire(const fs::path& lockFile) {
    Attempt attempt;
    std::error_code ec;
    if (lockFile.has_parent_path()) fs::create_directories(lockFile.parent_path(), ec);

    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.error = "Cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return attempt;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK)
            attempt.heldElsewhere = true;
        else
            attempt.error = "Cannot lock " + lockFile.string() + ": " + std::strerror(errno);
        ::close(fd);
        return attempt;
    }
    attempt.lock.reset(new InstanceLock(fd));
    return attempt;
}

// The file itself stays: removing it would let a third copy lock a new file
// while the second still waits on the old one.
InstanceLock::~InstanceLock() {
    ::close(fd_);
}

}  // namespace platform

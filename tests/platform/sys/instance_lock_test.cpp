// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::InstanceLock;

// Checks that a lock taken by one process shuts out another until it is released, and that a lock
// file which cannot be opened counts as an error rather than as a running copy. A forked child
// tries for the lock and passes its result back as an exit status, which the parent collects and
// compares.
enum ChildOutcome { childAcquired = 10, childRefused = 11, childFailed = 12 };

// Asks for the lock from a separate process, as a second copy of the program would.
int acquireInChild(const fs::path& lockFile) {
    pid_t pid = fork();
    if (pid == 0) {
        InstanceLock::Attempt attempt = InstanceLock::acquire(lockFile);
        // _exit ends the child without running destructors or exit handlers, so the test state
        // copied by fork is not torn down twice.
        _exit(attempt.lock ? childAcquired : attempt.heldElsewhere ? childRefused : childFailed);
    }
    int status = 0;
    // The answer -1 equals none of the outcomes, so a failed fork or a killed child fails the
    // caller's comparison.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(InstanceLock, SecondProcessIsRefusedWhileTheFirstHoldsIt) {
    ScratchFolder dir;
    fs::path lockFile = dir / "runtime" / "korva.lock";

    InstanceLock::Attempt first = InstanceLock::acquire(lockFile);
    ASSERT_TRUE(first.lock) << first.error;
    EXPECT_EQ(acquireInChild(lockFile), childRefused);

    first.lock.reset();
    EXPECT_EQ(acquireInChild(lockFile), childAcquired);
    // The child has ended, so its lock went with it.
    EXPECT_TRUE(InstanceLock::acquire(lockFile).lock);
}

TEST(InstanceLock, UnusableLockFileIsAnErrorNotARunningCopy) {
    ScratchFolder dir;
    writeBytes(dir / "not-a-folder", "x");
    InstanceLock::Attempt attempt = InstanceLock::acquire(dir / "not-a-folder" / "korva.lock");
    EXPECT_FALSE(attempt.lock);
    EXPECT_FALSE(attempt.heldElsewhere);
    EXPECT_FALSE(attempt.error.empty());
}

}  // namespace

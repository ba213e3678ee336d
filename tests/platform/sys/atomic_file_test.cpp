// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileSink;
using platform::replaceFile;
using platform::WriteResult;

std::vector<std::string> folderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions) {
    ScratchFolder dir;
    fs::path target = dir / "Korva.dat";
    ASSERT_TRUE(replaceFile(target, "first"));
    EXPECT_EQ(readBytes(target), "first");

    ::chmod(target.c_str(), 0600);
    std::string big(200000, 'x');  // more than one write's worth on most systems
    ASSERT_TRUE(replaceFile(target, [&](FileSink& sink) {
        return sink.write("head:") && sink.write(big.data(), big.size());
    }));
    EXPECT_EQ(readBytes(target), "head:" + big);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"Korva.dat"});
}

TEST(AtomicFile, WriterFailingMidwayLeavesOldFileAndNoTemporary) {
    ScratchFolder dir;
    fs::path target = dir / "game.kva";
    writeBytes(target, "old contents");

    // The writer gives up as one does on a full disk.
    const WriteResult result = replaceFile(target, [](FileSink& sink) {
        sink.write("half of the new");
        errno = ENOSPC;
        return false;
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(result.errorNumber(), ENOSPC);
    EXPECT_EQ(result.step(), "write");
    EXPECT_EQ(result.text(), "write: No space left on device");
    EXPECT_EQ(readBytes(target), "old contents");
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"game.kva"});
}

// A sink on a full disk stops at its first write and keeps the reason.
TEST(AtomicFile, SinkOnAFullDiskSaysSo) {
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << "no /dev/full here";
    FileSink sink(fd);
    EXPECT_FALSE(sink.write("a saved game"));
    EXPECT_EQ(sink.errorNumber(), ENOSPC);
    EXPECT_FALSE(sink.write("more"));
    EXPECT_FALSE(sink.ok());
    ::close(fd);
}

TEST(AtomicFile, RefusesWhenTheFolderCannotTakeTheFileAndSaysWhy) {
    ScratchFolder dir;
    writeBytes(dir / "plain-file", "x");
    fs::create_directory(dir / "a-folder");
    // Each of these stops even a privileged process.
    const struct {
        fs::path target;
        int errorNumber;
        std::string_view step;
    } cases[] = {
        {dir / "plain-file" / "settings.ini", ENOTDIR, "create"},
        {dir / "missing" / "settings.ini", ENOENT, "create"},
        {dir / "a-folder", EISDIR, "rename"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        errno = 0;
        const WriteResult result = replaceFile(c.target, "data");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.errorNumber(), c.errorNumber);
        EXPECT_EQ(errno, c.errorNumber);
        EXPECT_EQ(result.step(), c.step);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(fs::is_empty(dir / "a-folder"));
    EXPECT_EQ(folderListing(dir.path()).size(), 2u) << "no temporary is left";
}

TEST(AtomicFile, ADoneWriteHasNoReason) {
    ScratchFolder dir;
    const WriteResult result = replaceFile(dir / "Korva.dat", "data");
    EXPECT_TRUE(result);
    EXPECT_EQ(result.errorNumber(), 0);
    EXPECT_EQ(result.text(), "done");
    EXPECT_EQ(WriteResult::failed("flush", 0).errorNumber(), EIO) << "a failure is never done";
}

// Runs replaceFile in a child process as the owner of folder and answers the child's
// exit status: 0 replaced, the errno of the refusal, 255 the child could not become
// the owner. Folder permissions do not bind root, so a root child gives up its
// privileges first.
int ReplaceAsOwnerOf(const fs::path& folder, const fs::path& target, std::string_view contents) {
    const pid_t child = ::fork();
    if (child == 0) {
        struct stat owner {};
        if (::geteuid() == 0 && (::stat(folder.c_str(), &owner) != 0 ||
                                 ::setgid(owner.st_gid) != 0 || ::setuid(owner.st_uid) != 0))
            ::_exit(255);
        ::_exit(replaceFile(target, contents).errorNumber());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(AtomicFile, ReadOnlyFolderLeavesOldFileAndNoTemporary) {
    ScratchFolder dir;
    fs::path locked = dir / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "Korva.dat", "old");
    if (::geteuid() == 0) {
        // The folder then belongs to an unprivileged user, who must reach it.
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(::chown(locked.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    }
    ::chmod(locked.c_str(), 0500);
    EXPECT_EQ(ReplaceAsOwnerOf(locked, locked / "Korva.dat", "new"), EACCES);
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(readBytes(locked / "Korva.dat"), "old");
    EXPECT_EQ(folderListing(locked), std::vector<std::string>{"Korva.dat"});
}

}  // namespace

// What a write killed between creating its temporary and renaming it leaves behind.
TEST(AtomicFile, StaleTemporariesOfEndedWritersAreRemovedAndNothingElse) {
    ScratchFolder dir;
    ScratchFolder outside;
    const std::string self = std::to_string(::getpid());
    for (const std::string& name :
         {std::string("Korva.dat"), std::string(".Korva.dat.999999999.0.tmp"),
          ".Korva.dat." + self + ".3.tmp", std::string(".Korva.dat.1.0.tmp"),
          std::string("notes.tmp"), std::string(".Korva.dat.x.0.tmp")})
        writeBytes(dir / name, "bytes");
    writeBytes(outside / "kept", "not ours");
    fs::create_symlink(outside / "kept", dir / ".settings.ini.999999999.1.tmp");

    EXPECT_EQ(platform::removeStaleTemporaries(dir.path()), 3);
    std::vector<std::string> left = folderListing(dir.path());
    std::sort(left.begin(), left.end());
    // Process 1 still runs: its write may be in progress.
    EXPECT_EQ(left, (std::vector<std::string>{".Korva.dat.1.0.tmp", ".Korva.dat.x.0.tmp",
                                              "Korva.dat", "notes.tmp"}));
    EXPECT_EQ(readBytes(outside / "kept"), "not ours");
    EXPECT_EQ(platform::removeStaleTemporaries(dir / "missing"), 0);
}

#include "platform/sys/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileSink;
using platform::replaceFile;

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

    bool result = replaceFile(target, [](FileSink& sink) {
        sink.write("half of the new");
        return false;
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(readBytes(target), "old contents");
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"game.kva"});
}

TEST(AtomicFile, RefusesWhenTheFolderCannotTakeTheFile) {
    ScratchFolder dir;
    writeBytes(dir / "plain-file", "x");
    // A file where a folder should be stops even a privileged process.
    EXPECT_FALSE(replaceFile(dir / "plain-file" / "settings.ini", "data"));
    EXPECT_FALSE(replaceFile(dir / "missing" / "settings.ini", "data"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Runs replaceFile in a child process as the owner of folder and answers the child's
// exit status: 0 replaced, 1 refused, 2 the child could not become the owner. Folder
// permissions do not bind root, so a root child gives up its privileges first.
int ReplaceAsOwnerOf(const fs::path& folder, const fs::path& target, std::string_view contents) {
    const pid_t child = ::fork();
    if (child == 0) {
        struct stat owner {};
        if (::geteuid() == 0 && (::stat(folder.c_str(), &owner) != 0 ||
                                 ::setgid(owner.st_gid) != 0 || ::setuid(owner.st_uid) != 0))
            ::_exit(2);
        ::_exit(replaceFile(target, contents) ? 0 : 1);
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
    EXPECT_EQ(ReplaceAsOwnerOf(locked, locked / "Korva.dat", "new"), 1);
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

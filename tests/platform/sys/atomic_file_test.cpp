#include "platform/sys/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(AtomicFile, ReadOnlyFolderLeavesOldFileAndNoTemporary) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    ScratchFolder dir;
    fs::path locked = dir / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "Korva.dat", "old");
    ::chmod(locked.c_str(), 0500);
    EXPECT_FALSE(replaceFile(locked / "Korva.dat", "new"));
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(readBytes(locked / "Korva.dat"), "old");
    EXPECT_EQ(folderListing(locked), std::vector<std::string>{"Korva.dat"});
}

}  // namespace

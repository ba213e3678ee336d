// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::readRegularFile;
using platform::RegularFile;

// Checks two ways of reading a regular file: one call that returns the bytes or an error, and an
// opened file that reports its size and reads from a position. Scratch folders supply plain,
// special and oversized files, and a refusal must show as absent bytes or a failed open.
TEST(RegularFile, ReadsAPlainFileWholeAndAtAPosition) {
    ScratchFolder dir;
    const fs::path file = dir.write("BACK.BMP", "BMpicture");
    EXPECT_EQ(readRegularFile(file).bytes, "BMpicture");

    std::optional<RegularFile> open = RegularFile::open(file);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->size(), 9u);
    char tail[8] = {};
    // Nine bytes less the offset of 2 leave seven, so the buffer of eight is not filled; the
    // returned count tells how much of it is valid.
    EXPECT_EQ(open->readAt(tail, sizeof tail, 2), 7u);
    EXPECT_EQ(std::string(tail, 7), "picture");
}

// Each of these stands where a picture or an archive belongs; none may block or be
// read as endless bytes.
TEST(RegularFile, RefusesSpecialFilesAtOnce) {
    ScratchFolder dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory(dir / "folder");

    // Nothing creates "missing", so an absent path must fail with a reason as well.
    for (const char* name : {"fifo", "zero", "folder", "missing"}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(RegularFile::open(dir / name, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(readRegularFile(dir / name).bytes);
    }
}

TEST(RegularFile, RefusesAFileOverTheLimitBeforeReadingIt) {
    ScratchFolder dir;
    const fs::path sparse = dir / "BACK.BMP";
    writeBytes(sparse, "BM");
    // Sparse: claims 4 GiB and takes no room on the disk.
    ASSERT_EQ(::truncate(sparse.c_str(), off_t{4} << 30), 0);

    const platform::FileBytes read = readRegularFile(sparse);
    EXPECT_FALSE(read.bytes);
    EXPECT_NE(read.error.find("larger than"), std::string::npos);
    // The limit is inclusive: five bytes fail against 4 and pass against 5.
    EXPECT_FALSE(readRegularFile(dir.write("small", "12345"), 4).bytes);
    EXPECT_EQ(readRegularFile(dir / "small", 5).bytes, "12345");
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/read_line_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

// These tests check a record of lines already read that is carried from one play to the next in a
// file. A line is marked, the record is saved, and a new object loads it to answer which lines are
// known. Damaged files, a special file in place of the record and an overfull record are tried as
// well.
TEST(ReadLineMemoryTest, LinesReadInOnePlayAreKnownInTheNext) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "ReadLines.dat";
    ReadLineMemory first;
    first.Load(file);  // no file yet: nothing read
    EXPECT_EQ(first.Count(), 0u);
    first.MarkRead("\x82\xA0\x82\xA2");
    // Marking the same line again adds nothing, so the count after loading is 1.
    first.MarkRead("\x82\xA0\x82\xA2");
    EXPECT_TRUE(first.Changed());
    ASSERT_TRUE(first.Save(file));
    EXPECT_FALSE(first.Changed());

    ReadLineMemory next;
    next.Load(file);
    EXPECT_EQ(next.Count(), 1u);
    EXPECT_TRUE(next.IsRead("\x82\xA0\x82\xA2"));
    // The first two bytes of a known line are not themselves a known line: the whole text has to
    // match.
    EXPECT_FALSE(next.IsRead("\x82\xA0"));
}

TEST(ReadLineMemoryTest, ADamagedFileCountsAsNothingRead) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "ReadLines.dat";
    ReadLineMemory good;
    good.MarkRead("a");
    good.MarkRead("b");
    ASSERT_TRUE(good.Save(file));
    const std::string bytes = readBytes(file);
    // The size must fit exactly, so one byte missing and one byte too many are both refused.
    const std::string damaged[] = {"",
                                   "KVR",
                                   "XVRL" + bytes.substr(4),
                                   bytes.substr(0, bytes.size() - 1),
                                   bytes + "x",
                                   std::string("KVRL\xFF\xFF\xFF\xFF", 8)};
    for (const std::string& contents : damaged) {
        writeBytes(file, contents);
        ReadLineMemory memory;
        // Marked before loading, so the count of 0 also shows that a failed load drops what the
        // object held.
        memory.MarkRead("c");
        memory.Load(file);
        EXPECT_EQ(memory.Count(), 0u);
    }
    // A FIFO in its place counts as nothing read too, at once.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    ReadLineMemory memory;
    memory.Load(file);
    EXPECT_EQ(memory.Count(), 0u);
    EXPECT_EQ(memory.Unreadable(), std::optional<int>(0));
    // ... and is never written over: what the player read may be in there.
    memory.MarkRead("d");
    // Save answers true here although it leaves the FIFO in place, so its result does not prove
    // that anything was written.
    EXPECT_TRUE(memory.Save(file));
    EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo);
}

TEST(ReadLineMemoryTest, TheOldestLinesMakeRoomSoTheFileStaysBounded) {
    ScratchFolder folder;
    ReadLineMemory memory;
    // The bound is inclusive: this marks one line more than fits, and "0", the first one marked,
    // is dropped.
    for (std::size_t i = 0; i <= ReadLineMemory::kCapacity; ++i) memory.MarkRead(std::to_string(i));
    EXPECT_EQ(memory.Count(), ReadLineMemory::kCapacity);
    EXPECT_FALSE(memory.IsRead("0"));
    EXPECT_TRUE(memory.IsRead("1"));
    EXPECT_TRUE(memory.IsRead(std::to_string(ReadLineMemory::kCapacity)));
    ASSERT_TRUE(memory.Save(folder / "ReadLines.dat"));
    // Each line takes 8 bytes after an 8-byte header, however long its text is.
    EXPECT_EQ(std::filesystem::file_size(folder / "ReadLines.dat"),
              8 + 8 * ReadLineMemory::kCapacity);
}

}  // namespace

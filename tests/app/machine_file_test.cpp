// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/machine_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "support/scratch_folder.h"

namespace {

const std::string kSurname = "\x8F\xAC\x91\x81\x90\xEC";    // 小早川
const std::string kGivenName = "\x97\x49\x91\xBE\x98\x59";  // 悠太郎

// Fills both flag tables before marking any, since a flag left at zero would make the file
// unreadable. The marks sit at the first and last place of the first table and at a row's end in
// the second, where a wrong row length would show. Mode 1 differs from the default of 2.
MachineRecord SampleRecord() {
    MachineRecord record;
    record.lastFile = "/home/player/Saves/Day 3.kva";
    record.surname = kSurname;
    record.givenName = kGivenName;
    record.bgmMode = 1;
    for (auto& slot : record.seenFirstSeriesFlags) slot.fill(kPictureNotSeen);
    for (auto& slot : record.seenSecondSeriesFlags) slot.fill(kPictureNotSeen);
    record.seenFirstSeriesFlags[0][0] = kPictureSeen;
    record.seenFirstSeriesFlags[11][19] = kPictureSeen;
    record.seenSecondSeriesFlags[5][7] = kPictureSeen;
    return record;
}

void ExpectSameRecord(const MachineRecord& a, const MachineRecord& b) {
    EXPECT_EQ(a.lastFile, b.lastFile);
    EXPECT_EQ(a.surname, b.surname);
    EXPECT_EQ(a.givenName, b.givenName);
    EXPECT_EQ(a.bgmMode, b.bgmMode);
    EXPECT_EQ(a.seenFirstSeriesFlags, b.seenFirstSeriesFlags);
    EXPECT_EQ(a.seenSecondSeriesFlags, b.seenSecondSeriesFlags);
}

TEST(MachineFileTest, RoundTripsInTheDocumentedLayout) {
    ScratchFolder folder;
    const auto path = folder / "home/korva/Korva.dat";  // the folder is made on the way
    const MachineRecord written = SampleRecord();
    ASSERT_TRUE(WriteMachineFile(path, written));

    const std::string bytes = readBytes(path);
    const std::string head =
        "VELNOR\r\n" + written.lastFile + "\r\n" + kSurname + "\r\n" + kGivenName + "\r\n";
    // After the four text lines come 4 bytes of music mode, 12 rows of 20 first-series flags (240)
    // and 12 rows of 8 second-series flags (96).
    ASSERT_EQ(bytes.size(), head.size() + 4 + 240 + 96);
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // The mode is stored lowest byte first. The explicit length of 4 is needed because the string
    // would otherwise end at its first zero byte.
    EXPECT_EQ(bytes.substr(head.size(), 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[head.size() + 4]), kPictureSeen);
    // Row 11, column 19 is flag 11 * 20 + 19 = 239, the last of the first table. The second table
    // starts right after it, at 240.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[head.size() + 4 + 11 * 20 + 19]), kPictureSeen);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[head.size() + 4 + 240 + 5 * 8 + 7]), kPictureSeen);

    MachineRecord read;
    ASSERT_TRUE(ReadMachineFile(path, read));
    ExpectSameRecord(read, written);
}

TEST(MachineFileTest, CommandLineFileWinsOverTheStoredOne) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteMachineFile(folder / "Korva.dat", SampleRecord()));
    MachineRecord record;
    // A last file already in the record before the read stands for the one from the command line.
    // The reader keeps it and still fills the other fields from the file.
    record.lastFile = "/tmp/other.kva";
    ASSERT_TRUE(ReadMachineFile(folder / "Korva.dat", record));
    EXPECT_EQ(record.lastFile, "/tmp/other.kva");
    EXPECT_EQ(record.surname, kSurname);
}

TEST(MachineFileTest, RefusesDamagedFilesAndChangesNothing) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteMachineFile(folder / "Korva.dat", SampleRecord()));
    const std::string good = readBytes(folder / "Korva.dat");
    // Counted back from the end, 240 + 96 = 336 bytes of flags, so the offset doesn't depend on
    // the length of the text lines.
    const std::size_t flags = good.size() - 336;
    auto withByte = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Each row damages one place. Cutting at flags - 2 leaves two of the four mode bytes, and
    // dropping the last byte leaves names and mode intact, so a reader that filled the record as
    // it went would be caught.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"other signature", "VELNOX" + good.substr(6)},
        {"signature with a bare LF", "VELNOR\n" + good.substr(8)},
        {"signature only", "VELNOR\r\n"},
        // Lines the writer could not give back: taking them would write a file that
        // the next start refuses.
        {"a surname ended by a bare LF", withByte(good.find(kSurname) + kSurname.size(), '\n')},
        {"a CR inside the surname", withByte(good.find(kSurname) + 2, '\r')},
        {"a zero first-series flag", withByte(flags + 3, '\0')},
        {"a flag of 2 in the second series", withByte(good.size() - 1, '\x02')},
        {"flags cut short", good.substr(0, good.size() - 1)},
        {"music mode cut short", good.substr(0, flags - 2)},
    };
    for (const auto& c : cases) {
        folder.write("Korva.dat", c.bytes);
        MachineRecord record;
        record.surname = "untouched";
        EXPECT_FALSE(ReadMachineFile(folder / "Korva.dat", record)) << c.what;
        EXPECT_EQ(record.surname, "untouched") << c.what;
        EXPECT_EQ(record.lastFile, "") << c.what;
        // 2 is the record's own default while the file holds 1, so this shows that no mode from a
        // refused file got through.
        EXPECT_EQ(record.bgmMode, 2) << c.what;
    }
    MachineRecord record;
    EXPECT_FALSE(ReadMachineFile(folder / "missing.dat", record));
}

// A saved game given on the command line can hold any byte; a line break in it (or in
// a name) would split its line and the next start would find the file damaged.
TEST(MachineFileTest, ARecordThatWouldNotReadBackIsNotWritten) {
    ScratchFolder folder;
    const auto path = folder / "Korva.dat";
    ASSERT_TRUE(WriteMachineFile(path, SampleRecord()));
    const std::string stored = readBytes(path);

    const struct {
        const char* what;
        void (*spoil)(MachineRecord&);
    } cases[] = {
        {"LF in the last file", [](MachineRecord& r) { r.lastFile = "/tmp/a\nb.kva"; }},
        {"CR LF in the last file", [](MachineRecord& r) { r.lastFile = "/tmp/a\r\nb.kva"; }},
        {"CR ending the last file", [](MachineRecord& r) { r.lastFile = "/tmp/a.kva\r"; }},
        {"LF in the surname", [](MachineRecord& r) { r.surname = "a\nb"; }},
        {"LF in the given name", [](MachineRecord& r) { r.givenName = "\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MachineRecord record = SampleRecord();
        c.spoil(record);
        // Cleared first, so that EINVAL can't be left over from an earlier call.
        errno = 0;
        const platform::WriteResult written = WriteMachineFile(path, record);
        EXPECT_FALSE(written);
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(written.errorNumber(), EINVAL);
        // The refusal comes from checking the record, before the file is touched. That is why the
        // earlier contents must still be there byte for byte.
        EXPECT_EQ(written.step(), "check");
        EXPECT_EQ(readBytes(path), stored);
    }
    MachineRecord read;
    ASSERT_TRUE(ReadMachineFile(path, read));
    ExpectSameRecord(read, SampleRecord());
}

TEST(MachineFileTest, AMusicModeOutOfRangeFallsBackToTheDefault) {
    ScratchFolder folder;
    const auto path = folder / "Korva.dat";
    ASSERT_TRUE(WriteMachineFile(path, SampleRecord()));
    const std::string good = readBytes(path);
    // The mode's four bytes stand directly before the 336 bytes of flags, so 340 from the end.
    const std::size_t mode = good.size() - 336 - 4;
    // Lowest byte first, these are 3, all bits set, and 16777216. The last has a low byte of 0,
    // which would look valid to a reader that checked only one byte.
    for (const std::string& bytes : {std::string("\x03\0\0\0", 4), std::string("\xFF\xFF\xFF\xFF"),
                                     std::string("\0\0\0\x01", 4)}) {
        folder.write("Korva.dat", good.substr(0, mode) + bytes + good.substr(mode + 4));
        MachineRecord record;
        // Starts at 0 so that the 2 found afterwards must have been set by the read. The file
        // still counts as good, and its names are taken.
        record.bgmMode = 0;
        ASSERT_TRUE(ReadMachineFile(path, record));
        EXPECT_EQ(record.bgmMode, 2);
        EXPECT_EQ(record.surname, kSurname);
    }
}

// Only a missing or damaged file may be replaced by a first run; one that is there but
// cannot be read holds the player's names and pictures.
TEST(MachineFileTest, TellsAMissingFileFromOneThatCannotBeReadAndADamagedOne) {
    using Kind = MachineFileFailure::Kind;
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
    // The link leads to a device that never reaches an end, so a reader that took in everything
    // before checking would not return.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.dat");
    std::filesystem::create_directories(folder / "folder.dat");
    folder.write("damaged.dat", "VELNOR\r\n");
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"missing.dat", Kind::Missing},
                 {"fifo.dat", Kind::Unreadable},
                 {"zero.dat", Kind::Unreadable},
                 {"folder.dat", Kind::Unreadable},
                 {"damaged.dat", Kind::Damaged}};
    for (const auto& c : cases) {
        MachineRecord record;
        MachineFileFailure failure;
        // Preset to a kind other than the expected one, so a reader that leaves the failure unset
        // can't pass by luck.
        failure.kind = c.kind == Kind::Missing ? Kind::Damaged : Kind::Missing;
        EXPECT_FALSE(ReadMachineFile(folder / c.name, record, &failure)) << c.name;
        EXPECT_EQ(failure.kind, c.kind) << c.name;
    }
}

TEST(MachineFileTest, FirstRunWritesNewUserAndKeepsTheLastFile) {
    ScratchFolder folder;
    MachineRecord record;
    record.lastFile = "/tmp/a.kva";
    record.surname = kSurname;
    record.givenName = kGivenName;
    // The record and the file part ways here: the file gets NEW_USER as its last file, while the
    // record keeps the name it came with for the current run.
    ASSERT_TRUE(CreateMachineFile(folder / "Korva.dat", record));
    EXPECT_EQ(record.lastFile, "/tmp/a.kva");
    EXPECT_EQ(record.seenFirstSeriesFlags[3][4], kPictureNotSeen);

    // Read into a new record, because one with a last file already set would hide the stored name.
    MachineRecord read;
    ASSERT_TRUE(ReadMachineFile(folder / "Korva.dat", read));
    EXPECT_EQ(read.lastFile, "NEW_USER");
    EXPECT_EQ(read.givenName, kGivenName);
    EXPECT_EQ(read.bgmMode, 2);
}

TEST(MachineFileTest, FirstRunFlagsStayValidWhenTheFileCannotBeWritten) {
    ScratchFolder folder;
    // A regular file stands where the path needs a folder, so the folder can't be made and the
    // write fails.
    folder.write("blocker", "a file where a folder should be");
    MachineRecord record;
    EXPECT_FALSE(CreateMachineFile(folder / "blocker/Korva.dat", record));
    // The flags must be filled even though the write failed, because the game goes on with this
    // record and zero flags could not be read back after a later write.
    for (const auto& slot : record.seenFirstSeriesFlags)
        for (std::uint8_t flag : slot) EXPECT_EQ(flag, kPictureNotSeen);
    for (const auto& slot : record.seenSecondSeriesFlags)
        for (std::uint8_t flag : slot) EXPECT_EQ(flag, kPictureNotSeen);
    EXPECT_FALSE(WriteMachineFile(folder / "blocker/Korva.dat", record));
}

}  // namespace

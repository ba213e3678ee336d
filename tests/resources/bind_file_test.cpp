// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/bind_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "resources/bind_writer.h"
#include "resources/recording_reporter.h"
#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kOpenFailed = "\x91\xCA\x96\xDA\x81\x49\x81\x49";  // 駄目！！

std::string AsText(const Bytes& bytes) {
    // Building from the range keeps zero bytes, where a C string would stop at the first one.
    return std::string(bytes.begin(), bytes.end());
}

class BindFileTest : public ::testing::Test {
  protected:
    // Writes an archive of the given entries and opens a reader on it.
    CBindFile& OpenArchive(const std::vector<BindWriterEntry>& entries, bool swap = false) {
        const Bytes archive = BuildBindArchive(entries, swap);
        EXPECT_FALSE(archive.empty());
        const auto path = folder.write("test.bid", AsText(archive));
        EXPECT_TRUE(reader.Open(path));
        return reader;
    }

    std::string Read(std::string_view name, std::size_t capacity) {
        std::string buffer(capacity, '\0');
        // ReadEntry returns the number of bytes it copied, so the buffer shrinks to exactly those,
        // and to nothing for an unknown name.
        buffer.resize(reader.ReadEntry(name, buffer.data(), capacity));
        return buffer;
    }

    ScratchFolder folder;
    RecordingReporter reporter;
    // Takes the reporter's address, so it is declared after it and destroyed before it.
    CBindFile reader{&reporter};
};

TEST_F(BindFileTest, LooksUpNamesWithoutRegardToAsciiCaseAndFirstMatchWins) {
    // "ャ" is 83 62: its trail byte looks like 'b' but must not fold to 'B'.
    const std::string doubleByte =
        "\x83\x62"
        "a.sin";
    OpenArchive({{"BGRND001.KVC", {1, 2, 3}},
                 {"Twin", {'f', 'i', 'r', 's', 't'}},
                 {"twin", {'s', 'e', 'c', 'o', 'n', 'd'}},
                 {doubleByte, {9}}});

    EXPECT_EQ(reader.FindLength("bgrnd001.kvc"), 3);
    // Data begins after four index entries, at 8 + 4 * 24 = 104.
    EXPECT_EQ(reader.FindOffset("BgRnd001.Kvc"), 8 + 4 * 24);
    EXPECT_EQ(Read("TWIN", 100), "first");
    // The three bytes of the first entry come before it, giving 107. The second "twin" would be at
    // 112, after the five bytes of "first".
    EXPECT_EQ(reader.FindOffset("twin"), 8 + 4 * 24 + 3);
    EXPECT_EQ(Read("\x83\x62"
                   "A.SIN",
                   10),
              "\x09");
    // 83 42 is what 83 62 would turn into if the trail byte were folded, so finding it would mean
    // that two different characters had been confused.
    EXPECT_EQ(reader.FindLength("\x83\x42"
                                "a.sin"),
              -1);

    EXPECT_EQ(reader.FindOffset("missing"), -1);
    EXPECT_EQ(reader.FindLength("missing"), -1);
    EXPECT_EQ(Read("missing", 10), "");
    EXPECT_EQ(reader.FindLength("TWIN "), -1);
    // A name that is not in the archive is an ordinary answer and is not reported.
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(BindFileTest, TruncatesToCapacityAndAnswersOneByteExistenceTest) {
    OpenArchive({{"SC030601.sin", {'a', 'b', 'c', 'd', 'e'}}, {"EMPTY", {}}});
    EXPECT_EQ(Read("SC030601.sin", 3), "abc");
    EXPECT_EQ(Read("SC030601.sin", 5), "abcde");
    EXPECT_EQ(Read("SC030601.sin", 500), "abcde");
    unsigned char probe = 0;
    EXPECT_EQ(reader.ReadEntry("sc030601.SIN", &probe, 1), 1u);
    EXPECT_EQ(probe, 'a');
    // An empty entry answers 0, the same as a missing one, so a one-byte read proves only that an
    // entry has data.
    EXPECT_EQ(reader.ReadEntry("EMPTY", &probe, 1), 0u);
    EXPECT_EQ(reader.ReadEntry("SC030601.sin", &probe, 0), 0u);
}

TEST_F(BindFileTest, NibbleExchangeFollowsTheHeaderFlag) {
    const Bytes stored = {0x12, 0xF0, 0x00, 0xAB};
    // Built with the exchange, the reader undoes it, in whole words and in the bytes
    // past the last word alike.
    Bytes longer(19);
    for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<std::uint8_t>(i * 37);
    OpenArchive({{"X", stored}, {"LONGER", longer}}, true);
    EXPECT_EQ(Read("X", 4), AsText(stored));
    EXPECT_EQ(Read("LONGER", longer.size()), AsText(longer));

    // Raw archives: header flag positive, zero or negative over the same stored bytes.
    const struct {
        std::int32_t flag;
        Bytes delivered;
    } cases[] = {
        {1, {0x21, 0x0F, 0x00, 0xBA}}, {7, {0x21, 0x0F, 0x00, 0xBA}}, {0, stored}, {-1, stored}};
    for (const auto& c : cases) {
        Bytes archive = BuildBindArchive({{"X", stored}}, false);
        std::memcpy(archive.data() + 4, &c.flag, 4);
        ASSERT_TRUE(reader.Open(folder.write("raw.bid", AsText(archive))));
        EXPECT_EQ(Read("X", 4), AsText(c.delivered)) << "flag " << c.flag;
    }
}

TEST_F(BindFileTest, EmptyArchiveFindsNothing) {
    // A header with no index entries is still a valid archive and opens.
    OpenArchive({});
    EXPECT_EQ(reader.FindOffset("ANY"), -1);
    EXPECT_EQ(Read("ANY", 4), "");
}

// Takes the archive by value, so the caller's intact copy can serve several cases. The word at the
// given position must lie wholly inside the archive.
Bytes WithWord(Bytes archive, std::size_t at, std::uint32_t value) {
    std::memcpy(archive.data() + at, &value, 4);
    return archive;
}

TEST_F(BindFileTest, RefusesFilesWhoseHeaderDoesNotFitLikeMissingOnes) {
    const Bytes good = BuildBindArchive({{"A", {1, 2, 3, 4}}, {"B", {5, 6}}}, false);
    // The good archive has 8 + 2 * 24 + 6 = 62 bytes. Header sizes of 2408 and 63 therefore both
    // run past its end, while 4 does not even cover the fixed header.
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than the fixed header", {8, 0, 0}},
        {"header size below 8", WithWord(good, 0, 4)},
        {"index past the end of the file", WithWord(good, 0, 8 + 24 * 100)},
        {"header one byte longer than the file",
         WithWord(good, 0, static_cast<std::uint32_t>(good.size() + 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reporter is shared by the cases, so it is emptied to show that each refusal reports
        // exactly once.
        reporter.messages.clear();
        EXPECT_FALSE(reader.Open(folder.write("bad.bid", AsText(c.file))));
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.FindLength("A"), -1);
        EXPECT_EQ(Read("A", 4), "");
        EXPECT_EQ(reporter.messages, std::vector<std::string>{kOpenFailed});
    }

    reporter.messages.clear();
    EXPECT_FALSE(reader.Open(folder / "absent.bid"));
    EXPECT_EQ(reporter.messages, std::vector<std::string>{kOpenFailed});
}

// Neither waits for a writer nor reads endless bytes: both are refused at once.
TEST_F(BindFileTest, RefusesSpecialFilesInPlaceOfAnArchive) {
    const auto fifo = folder / "CG00.bid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Reached through a link, so what counts is the file the link leads to.
    std::filesystem::create_symlink("/dev/zero", folder / "CG01.bid");
    for (const char* name : {"CG00.bid", "CG01.bid"}) {
        SCOPED_TRACE(name);
        reporter.messages.clear();
        EXPECT_FALSE(reader.Open(folder / name));
        EXPECT_EQ(reporter.messages, std::vector<std::string>{kOpenFailed});
    }
}

// An index of a million entries fits in a sparse file of 24 MB, yet no archive of the
// game comes near it: it is refused before its entries are read.
TEST_F(BindFileTest, RefusesAnIndexOfMoreEntriesThanAnyArchiveHolds) {
    constexpr std::uint32_t kClaimed = 1'000'000;
    const std::uint32_t headerSize = 8 + 24 * kClaimed;
    const auto path = folder.write("huge.bid", AsText(WithWord(Bytes(8, 0), 0, headerSize)));
    // Only 8 bytes were written; truncate extends the file with a hole up to the claimed
    // 24,000,008 bytes and 16 more. The index thus fits in the file, and the refusal has to come
    // from the number of entries.
    ASSERT_EQ(::truncate(path.c_str(), headerSize + 16), 0);
    EXPECT_FALSE(reader.Open(path));
    EXPECT_EQ(reporter.messages, std::vector<std::string>{kOpenFailed});

    // An index of thousands of entries is still read.
    std::vector<BindWriterEntry> many;
    for (int i = 0; i < 5000; ++i) many.push_back({"E" + std::to_string(i), {1}});
    OpenArchive(many);
    EXPECT_EQ(reader.FindLength("E4999"), 1);
}

TEST_F(BindFileTest, HeaderBytesPastTheLastWholeIndexEntryBelongToNoEntry) {
    // Three spare bytes between the index and the data area.
    Bytes archive = BuildBindArchive({{"A", {1, 2, 3}}}, false);
    // The spare bytes go in at 32, right after the only index entry. The header size becomes 35,
    // and (35 - 8) / 24 still gives one whole entry.
    archive.insert(archive.begin() + 8 + 24, {0xEE, 0xEE, 0xEE});
    ASSERT_TRUE(reader.Open(folder.write("spare.bid", AsText(WithWord(archive, 0, 8 + 24 + 3)))));
    // Stored offsets count from the end of the header, so enlarging it from 32 to 35 moves the
    // entry although its index word is unchanged.
    EXPECT_EQ(reader.FindOffset("A"), 8 + 24 + 3);
    EXPECT_EQ(Read("A", 10), "\x01\x02\x03");
}

// "リソースの読み込みに失敗しました！！"
const std::string kDamaged =
    "\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9"
    "\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x49\x81\x49";

// A cut archive still gives what it holds of every entry, and says once that it is
// damaged: at the first read that comes short of the index.
TEST_F(BindFileTest, AnEntryRunningPastTheEndHoldsOnlyWhatTheFileHas) {
    const Bytes good = BuildBindArchive({{"A", {1, 2, 3, 4}}, {"B", {5, 6}}}, false);
    const std::size_t firstOffset = 8 + 16;
    const std::size_t secondLength = 8 + 24 + 20;
    const struct {
        const char* what;
        Bytes file;
        std::string a, b;
    } cases[] = {
        {"entry ends past the end", WithWord(good, secondLength, 3), "\x01\x02\x03\x04",
         "\x05\x06"},
        {"huge length", WithWord(good, secondLength, 0xFFFFFFFF), "\x01\x02\x03\x04", "\x05\x06"},
        {"entry starts past the end", WithWord(good, firstOffset, 1000), "", "\x05\x06"},
        {"huge offset", WithWord(good, firstOffset, 0xFFFFFFF0), "", "\x05\x06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reporter.messages.clear();
        ASSERT_TRUE(reader.Open(folder.write("cut.bid", AsText(c.file))));
        EXPECT_TRUE(reporter.messages.empty());
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(Read("A", 100), c.a);
            EXPECT_EQ(reader.FindLength("A"), static_cast<std::int32_t>(c.a.size()));
            EXPECT_EQ(Read("B", 100), c.b);
            EXPECT_EQ(reader.FindLength("B"), static_cast<std::int32_t>(c.b.size()));
        }
        EXPECT_EQ(reporter.messages, std::vector<std::string>{kDamaged});
    }

    // What a caller asks for within the bytes that are there is no short read.
    reporter.messages.clear();
    ASSERT_TRUE(reader.Open(folder.write("cut.bid", AsText(WithWord(good, secondLength, 3)))));
    EXPECT_EQ(Read("B", 2), "\x05\x06");
    EXPECT_EQ(Read("A", 4), "\x01\x02\x03\x04");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(BindFileTest, ReportsAMissingBufferAndKeepsItsFileForItsLifetime) {
    OpenArchive({{"A", {1}}});
    // The name exists, so the null buffer is what gets reported.
    EXPECT_EQ(reader.ReadEntry("A", nullptr, 1), 0u);
    // "リソースのロックに失敗しました！！"
    EXPECT_EQ(reporter.messages.back().substr(0, 10), "\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xCC");
    EXPECT_EQ(reader.ReadEntry("missing", nullptr, 1), 0u);  // unknown names stay silent
    EXPECT_EQ(reporter.messages.size(), 1u);

    // The archive read at start-up is the one played, whatever becomes of its file.
    std::filesystem::remove(folder / "test.bid");
    folder.write("test.bid", AsText(BuildBindArchive({{"A", {2}}}, false)));
    // The new file under the same name holds 2, so reading 1 shows that the reader does not go
    // back to the path.
    EXPECT_EQ(Read("A", 1), "\x01");
    EXPECT_EQ(reporter.messages.size(), 1u);
}

// The name field is 16 bytes wide, but 15 is the longest name accepted. The builder signals a
// refusal with an empty result, and the writer with false.
TEST(BindWriterTest, RefusesNamesLongerThanFifteenBytes) {
    EXPECT_FALSE(BuildBindArchive({{"FIFTEEN_BYTES_X", {1}}}, false).empty());
    EXPECT_TRUE(BuildBindArchive({{"SIXTEEN_BYTES_XX", {1}}}, false).empty());
    ScratchFolder folder;
    EXPECT_FALSE(WriteBindArchive(folder / "a.bid", {{"SIXTEEN_BYTES_XX", {1}}}, false));
    // A refused archive must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.bid"));
    EXPECT_TRUE(WriteBindArchive(folder / "a.bid", {{"A", {1}}}, true));
    // The reader also works without a reporter.
    CBindFile reader;
    ASSERT_TRUE(reader.Open(folder / "a.bid"));
    EXPECT_EQ(reader.FindLength("a"), 1);
}

}  // namespace

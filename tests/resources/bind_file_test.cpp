#include "resources/bind_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/bind_writer.h"
#include "resources/recording_reporter.h"
#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kOpenFailed = "\x91\xCA\x96\xDA\x81\x49\x81\x49";  // 駄目！！

std::string AsText(const Bytes& bytes) {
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
        buffer.resize(reader.ReadEntry(name, buffer.data(), capacity));
        return buffer;
    }

    ScratchFolder folder;
    RecordingReporter reporter;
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
    EXPECT_EQ(reader.FindOffset("BgRnd001.Kvc"), 8 + 4 * 24);
    EXPECT_EQ(Read("TWIN", 100), "first");
    EXPECT_EQ(reader.FindOffset("twin"), 8 + 4 * 24 + 3);
    EXPECT_EQ(Read("\x83\x62"
                   "A.SIN",
                   10),
              "\x09");
    EXPECT_EQ(reader.FindLength("\x83\x42"
                                "a.sin"),
              -1);

    EXPECT_EQ(reader.FindOffset("missing"), -1);
    EXPECT_EQ(reader.FindLength("missing"), -1);
    EXPECT_EQ(Read("missing", 10), "");
    EXPECT_EQ(reader.FindLength("TWIN "), -1);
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
    EXPECT_EQ(reader.ReadEntry("EMPTY", &probe, 1), 0u);
    EXPECT_EQ(reader.ReadEntry("SC030601.sin", &probe, 0), 0u);
}

TEST_F(BindFileTest, NibbleExchangeFollowsTheHeaderFlag) {
    const Bytes stored = {0x12, 0xF0, 0x00, 0xAB};
    // Built with the exchange, the reader undoes it.
    OpenArchive({{"X", stored}}, true);
    EXPECT_EQ(Read("X", 4), AsText(stored));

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
    OpenArchive({});
    EXPECT_EQ(reader.FindOffset("ANY"), -1);
    EXPECT_EQ(Read("ANY", 4), "");
}

TEST_F(BindFileTest, RefusesMissingAndCorruptFilesLikeMissingOnes) {
    auto withWord = [](Bytes archive, std::size_t at, std::uint32_t value) {
        std::memcpy(archive.data() + at, &value, 4);
        return archive;
    };
    const Bytes good = BuildBindArchive({{"A", {1, 2, 3, 4}}, {"B", {5, 6}}}, false);
    const std::size_t firstOffset = 8 + 16;
    const std::size_t secondLength = 8 + 24 + 20;
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than the fixed header", {8, 0, 0}},
        {"header size below 8", withWord(good, 0, 4)},
        {"header size not 8 + 24 N", withWord(good, 0, 8 + 24 + 5)},
        {"index past the end of the file", withWord(good, 0, 8 + 24 * 100)},
        {"entry starts past the end", withWord(good, firstOffset, 1000)},
        {"entry ends past the end", withWord(good, secondLength, 3)},
        {"huge length wraps", withWord(good, secondLength, 0xFFFFFFFF)},
        {"huge offset wraps", withWord(good, firstOffset, 0xFFFFFFF0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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

TEST_F(BindFileTest, ReportsReadFailures) {
    OpenArchive({{"A", {1}}});
    EXPECT_EQ(reader.ReadEntry("A", nullptr, 1), 0u);
    // "リソースのロックに失敗しました！！"
    EXPECT_EQ(reporter.messages.back().substr(0, 10), "\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xCC");
    EXPECT_EQ(reader.ReadEntry("missing", nullptr, 1), 0u);  // unknown names stay silent
    EXPECT_EQ(reporter.messages.size(), 1u);

    std::filesystem::remove(folder / "test.bid");
    unsigned char byte;
    EXPECT_EQ(reader.ReadEntry("A", &byte, 1), 0u);
    // "オープンできませんでした。"
    EXPECT_EQ(reporter.messages.back().substr(0, 4), "\x83\x49\x81\x5B");
}

TEST(BindWriterTest, RefusesNamesLongerThanFifteenBytes) {
    EXPECT_FALSE(BuildBindArchive({{"FIFTEEN_BYTES_X", {1}}}, false).empty());
    EXPECT_TRUE(BuildBindArchive({{"SIXTEEN_BYTES_XX", {1}}}, false).empty());
    ScratchFolder folder;
    EXPECT_FALSE(WriteBindArchive(folder / "a.bid", {{"SIXTEEN_BYTES_XX", {1}}}, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.bid"));
    EXPECT_TRUE(WriteBindArchive(folder / "a.bid", {{"A", {1}}}, true));
    CBindFile reader;
    ASSERT_TRUE(reader.Open(folder / "a.bid"));
    EXPECT_EQ(reader.FindLength("a"), 1);
}

}  // namespace

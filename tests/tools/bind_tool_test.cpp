// SPDX-License-Identifier: GPL-3.0-or-later
#include "bind_tool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/bind_file.h"
#include "resources/bind_writer.h"
#include "support/scratch_folder.h"
#include "tool_run.h"

namespace {

// Drives the archive command line through pack, list, verify and extract, and checks the exit
// status, the printed text and the files left behind. Archives come from the tool's own pack or,
// where a test needs a damaged or odd one, straight from BuildBindArchive, sometimes with bytes
// patched afterwards. Across the tests status 0 means done, 1 a refused input and 2 wrong usage.
// Every test that touches files works in its own ScratchFolder, so none sees another's output.
ToolRun Tool(const std::vector<std::string>& args) {
    return RunCaptured(RunBindTool, args);
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class BindToolTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(folder / "in");
        folder.write("in/b.sin", "second");
        // The explicit length keeps the trailing zero byte, which a conversion from the bare
        // literal would cut off.
        folder.write("in/A.KVC", std::string("\x12\xF0\x00", 3));
        folder.write("in/\xE5\xA4\x8F.txt", "summer");  // UTF-8 "夏"
        folder.write("in/empty", "");
    }
    ScratchFolder folder;
};

TEST_P(BindToolTest, PackListExtractRoundTrip) {
    const bool swap = GetParam();
    const std::string archive = (folder / "out.bid").string();
    std::vector<std::string> pack = {"pack", (folder / "in").string(), archive};
    // Only packing is told about the nibble exchange. Reading, listing and extracting get no hint,
    // so they must give the same results for both parameter values.
    if (swap) pack.push_back("--swap-nibbles");
    const ToolRun packed = Tool(pack);
    ASSERT_EQ(packed.status, 0) << packed.err;

    // The game's reader sees the files under their names, CP932 for non-ASCII ones.
    CBindFile reader;
    ASSERT_TRUE(reader.Open(archive));
    char buffer[16] = {};
    // Packed as "A.KVC" and asked for in lower case: the lookup ignores case.
    EXPECT_EQ(reader.ReadEntry("a.kvc", buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), std::string("\x12\xF0\x00", 3));
    EXPECT_EQ(reader.ReadEntry("\x89\xC4.txt", buffer, sizeof buffer), 6u);  // 夏

    const ToolRun listed = Tool({"list", archive});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The columns are name, offset and size. Offsets count from the start of the data, each being
    // the sum of the sizes before it: 0, 0 + 3 = 3, 3 + 6 = 9, and 9 again after the empty file.
    // The CP932 name starts with 0x89 and so sorts after the ASCII ones.
    EXPECT_EQ(listed.out,  // sorted by name bytes
              "A.KVC\t0\t3\n"
              "b.sin\t3\t6\n"
              "empty\t9\t0\n"
              "\xE5\xA4\x8F.txt\t9\t6\n");
    EXPECT_EQ(Tool({"verify", archive}).status, 0);

    const ToolRun extracted = Tool({"extract", archive, (folder / "x").string()});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    // The non-ASCII file must come back under its UTF-8 name, although the archive holds the CP932
    // form.
    for (const char* name : {"b.sin", "A.KVC", "\xE5\xA4\x8F.txt", "empty"}) {
        EXPECT_EQ(readBytes(folder / (std::string("x/") + name)),
                  readBytes(folder / (std::string("in/") + name)))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(NibbleExchange, BindToolTest, ::testing::Bool());

// A name has 16 bytes in an entry, one of them for the closing NUL, so 15 is the longest that
// fits. The length that counts is the CP932 one: the eight characters take 24 bytes in UTF-8 but 8
// x 2 = 16 in CP932, just one too many.
TEST(BindToolPackTest, RefusesNamesThatDoNotFit) {
    const struct {
        const char* what;
        std::string fileName;
    } cases[] = {
        {"sixteen bytes", "SIXTEEN_BYTES_XX"},
        {"eight CP932 characters",
         "\xE5\xA4\x8F\xE5\xA4\x8F\xE5\xA4\x8F\xE5\xA4\x8F"
         "\xE5\xA4\x8F\xE5\xA4\x8F\xE5\xA4\x8F\xE5\xA4\x8F"},
        {"no CP932 form", "\xF0\x9F\x98\x80.txt"},  // an emoji
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        std::filesystem::create_directory(folder / "in");
        folder.write("in/" + c.fileName, "x");
        const ToolRun run = Tool({"pack", (folder / "in").string(), (folder / "out.bid").string()});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find("korva-bind:"), std::string::npos) << c.what;
        // A refused pack must leave no archive behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(folder / "out.bid")) << c.what;
    }
}

TEST(BindToolPackTest, RefusesFoldersAndNamesDifferingInCaseOnly) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "in/sub");
    EXPECT_EQ(Tool({"pack", (folder / "in").string(), (folder / "a.bid").string()}).status, 1);
    std::filesystem::remove(folder / "in/sub");
    folder.write("in/a.kvc", "1");
    // The archive lookup ignores case, so one of these two could never be reached. The step needs
    // a file system that keeps both files apart.
    folder.write("in/A.KVC", "2");
    EXPECT_EQ(Tool({"pack", (folder / "in").string(), (folder / "a.bid").string()}).status, 1);
    EXPECT_EQ(Tool({"pack", (folder / "missing").string(), (folder / "a.bid").string()}).status, 1);
}

// Takes the archive by value, so the caller's good copy stays intact for the next case. The four
// bytes go in at `at` in host byte order without a range check: at + 4 must not exceed the size.
std::vector<std::uint8_t> WithWord(std::vector<std::uint8_t> archive, std::size_t at,
                                   std::uint32_t value) {
    std::memcpy(archive.data() + at, &value, 4);
    return archive;
}

TEST(BindToolVerifyTest, ReportsEachProblem) {
    // A good archive of two entries: the 8-byte header, 2 x 24 bytes of entries and 3 data bytes,
    // 59 in all. An entry is a 16-byte name followed by two 4-byte words, the second being the
    // size.
    const auto good = BuildBindArchive({{"A", {1, 2}}, {"B", {3}}}, false);
    auto unterminated = good;
    // Fills the whole name field of the first entry, which begins right after the header, so that
    // no NUL is left in it.
    std::memset(unterminated.data() + 8, 'N', 16);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
        // True where only a name is at fault: verify still complains, but list and extract work.
        // False where the header or an entry's range is broken and nothing can be read.
        bool listable;
    } cases[] = {
        {"short file", {1, 2, 3}, "shorter than the 8-byte header", false},
        {"header below 8", WithWord(good, 0, 0), "not 8 + 24 x entries", false},
        {"header not 8 + 24 N", WithWord(good, 0, 9), "not 8 + 24 x entries", false},
        {"header past the end", WithWord(good, 0, 8 + 24 * 9), "runs past the end", false},
        {"entry past the end", WithWord(good, 8 + 24 + 20, 2), "past the end of the file", false},
        {"name without NUL", unterminated, "no NUL in 16 bytes", true},
        {"duplicate", BuildBindArchive({{"A", {1}}, {"a", {2}}}, false), "duplicate of", true},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::string path = folder.write("bad.bid", AsText(c.bytes));
        const ToolRun verified = Tool({"verify", path});
        EXPECT_EQ(verified.status, 1) << c.what;
        EXPECT_NE(verified.err.find(c.message), std::string::npos)
            << c.what << ": " << verified.err;
        // What the game refuses cannot be listed or extracted either.
        EXPECT_EQ(Tool({"list", path}).status, c.listable ? 0 : 1) << c.what;
        EXPECT_EQ(Tool({"extract", path, (folder / "x").string()}).status, c.listable ? 0 : 1)
            << c.what;
    }
}

// Lookup ignores case, so of "A" and "a" only the first can be found. Extract writes that one,
// leaves the later one out and still reports success.
TEST(BindToolExtractTest, ExtractsOnlyTheEntryTheGameFinds) {
    ScratchFolder folder;
    const auto path = folder.write(
        "dup.bid", AsText(BuildBindArchive({{"A", {'1'}}, {"a", {'2'}}, {"B", {'3'}}}, false)));
    const ToolRun run = Tool({"extract", path, (folder / "x").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readBytes(folder / "x/A"), "1");
    EXPECT_FALSE(std::filesystem::exists(folder / "x/a"));
    EXPECT_EQ(readBytes(folder / "x/B"), "3");
}

// SAFE is a harmless entry placed before the bad one, yet it must not appear either: one bad name
// stops the extraction before anything is written. With "../evil" the file would land beside x,
// which is why folder / "evil" is looked at too.
TEST(BindToolExtractTest, RefusesNamesThatWouldLeaveTheFolder) {
    for (const char* name : {"../evil", "a/b", "a\\b", "..", "/etc", ""}) {
        ScratchFolder folder;
        const auto path = folder.write(
            "bad.bid", AsText(BuildBindArchive({{"SAFE", {'s'}}, {name, {'x'}}}, false)));
        const ToolRun run = Tool({"extract", path, (folder / "x").string()});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.err.find("would leave the output folder"), std::string::npos) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / "x/SAFE")) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / "evil")) << name;
    }
}

// A search for separators in the raw CP932 bytes would take this name for a path and refuse it
// like "a\b" above.
TEST(BindToolExtractTest, KeepsCp932NamesWithBackslashTrailBytes) {
    ScratchFolder folder;
    // "表" is 95 5C in CP932: its trail byte is the backslash code.
    const auto path =
        folder.write("t.bid", AsText(BuildBindArchive({{"\x95\x5C.txt", {'t'}}}, false)));
    EXPECT_EQ(Tool({"extract", path, (folder / "x").string()}).status, 0);
    EXPECT_EQ(readBytes(folder / "x/\xE8\xA1\xA8.txt"), "t");
}

// Covers no command, a missing argument, one too many and an unknown command.
TEST(BindToolUsageTest, WrongUsageExitsWithTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"pack", "dir"}, {"pack", "a", "b", "c"}, {"frob"}}) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

}  // namespace

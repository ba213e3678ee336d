// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/media_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "audio_fixtures.h"
#include "support/scratch_folder.h"

namespace {

using audio_test::makeMidi;
using audio_test::makeWave;
using platform::MediaKind;

TEST(MediaFile, KindComesFromContent) {
    const struct {
        std::string bytes;
        MediaKind kind;
    } cases[] = {
        {makeWave(10), MediaKind::Wave},
        {makeMidi(), MediaKind::Midi},
        {std::string("RIFF\0\0\0\0RMIDdata", 16), MediaKind::Midi},
        {std::string("RIFF\0\0\0\0AVI LIST", 16), MediaKind::Unknown},
        {"RIFF", MediaKind::Unknown},
        {"ID3\x03 not a wave", MediaKind::Unknown},
        {"", MediaKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::mediaKindOfBytes(c.bytes), c.kind) << c.bytes.substr(0, 12);
    }
}

TEST(MediaFile, WaveLengthFromHeader) {
    EXPECT_EQ(platform::waveLengthOfBytes(makeWave(1500)), 1500);
    EXPECT_EQ(platform::waveLengthOfBytes(makeWave(200, 22050, 2)), 200);
    // An odd-sized chunk before the format is skipped with its pad byte.
    EXPECT_EQ(platform::waveLengthOfBytes(makeWave(400, 8000, 1, "LISTabc")), 400);
    // A truncated file plays what it holds: 8000 bytes of 16 000 per second.
    const std::string whole = makeWave(1000);
    EXPECT_EQ(platform::waveLengthOfBytes(whole.substr(0, whole.size() - 8000)), 500);
}

TEST(MediaFile, WaveLengthRefusesBrokenHeaders) {
    std::string noRate = makeWave(100);
    noRate.replace(28, 4, std::string(4, '\0'));  // bytes per second
    for (const std::string& bytes : {std::string(), makeMidi(), makeWave(100).substr(0, 30), noRate,
                                     std::string("RIFF\x10\0\0\0WAVEdata\x10\0\0\0", 20)}) {
        EXPECT_FALSE(platform::waveLengthOfBytes(bytes).has_value());
    }
}

// A 3 GiB clip (sparse) is measured from its header alone, and a FIFO in place of a
// clip is no sound at all rather than a wait for ever.
TEST(MediaFile, FilesAreMeasuredFromTheirHeaderAndOnlyRegularOnesOpen) {
    ScratchFolder folder;
    std::string header = makeWave(0);
    const std::uint32_t dataSize = 3u << 30;
    header.replace(40, 4, std::string(reinterpret_cast<const char*>(&dataSize), 4));
    const std::string clip = folder.write("YTVC0013.WAV", header);
    ASSERT_EQ(::truncate(clip.c_str(), off_t{44} + dataSize), 0);
    EXPECT_EQ(platform::mediaKindOfFile(clip), MediaKind::Wave);
    EXPECT_EQ(platform::waveLengthOfFile(clip), std::int64_t{dataSize} * 1000 / 16000);

    const auto fifo = folder / "YTVC0014.WAV";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(platform::mediaKindOfFile(fifo), MediaKind::Unknown);
    EXPECT_FALSE(platform::waveLengthOfFile(fifo));
}

}  // namespace

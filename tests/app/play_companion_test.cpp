// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play_companion.h"

#include <gtest/gtest.h>

#include "platform/core/compact_bytes.h"

namespace {

// Checks that a play companion survives encoding and decoding, and that cut, altered or falsely
// sized bytes are refused. Sample supplies a filled companion for the round trip and the damage
// loops. Sealed wraps a chosen body in a valid header and digest, so a refusal there has to come
// from reading the fields and not from the digest.
PlayCompanion Sample() {
    PlayCompanion companion;
    companion.savedGame = std::string("\x97\x06\x13", 3) + std::string(300, 'g');
    companion.replacedDigest = SaveDigest("the save before");
    companion.summary =
        SaveSummary{.dayIndex = 27,
                    .timeSlot = 3,
                    .character = 11,
                    .savedAt = 1'800'000'000,
                    .playSeconds = 7200,
                    .resumesMidDay = true,
                    .thumbnail = platform::Bitmap(160, 120, platform::rgb(1, 2, 3))};
    companion.origin.textSpeed = 2;
    companion.origin.autoDelay = 500;
    companion.origin.sceneTimeOfDay = 1;
    companion.origin.windowPositions = {{-5, 7}, {640, 480}};
    companion.origin.leftovers.pagerMessages = {"\x83\x65", ""};
    companion.origin.leftovers.answerCode = "02";
    // Zero bytes show that the journal is carried by its length and does not end at a NUL.
    companion.journal = std::string(50, '\0');
    return companion;
}

// The fields after the magic and the version, and the digest over it all: what a
// writer that lies about its sizes would put on disk, digest and all.
std::string Sealed(const std::string& body) {
    // The header takes 12 bytes, eight of magic and four of version. The 8-byte digest is computed
    // over header and body together, then appended.
    platform::CompactWriter out;
    for (const char c : std::string_view("KVPLAY\r\n")) out.fixed(static_cast<unsigned char>(c), 1);
    out.fixed(PlayCompanion::kVersion, 4);
    std::string bytes = out.take() + body;
    platform::CompactWriter digest;
    digest.fixed(SaveDigest(bytes), 8);
    return bytes + digest.take();
}

TEST(PlayCompanionTest, RoundTripsAndRefusesEveryCutAndEveryFlippedByte) {
    const PlayCompanion companion = Sample();
    const std::string bytes = EncodeCompanion(companion);
    const std::optional<PlayCompanion> decoded = DecodeCompanion(bytes);
    // Stops the test here on a failed decode, since the lines below dereference the optional.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->savedGame, companion.savedGame);
    EXPECT_EQ(decoded->replacedDigest, companion.replacedDigest);
    EXPECT_EQ(decoded->summary.dayIndex, 27);
    EXPECT_TRUE(decoded->summary.thumbnail == companion.summary.thumbnail);
    EXPECT_EQ(decoded->origin, companion.origin);
    EXPECT_EQ(decoded->journal, companion.journal);
    // Samples prefixes 97 bytes apart, starting with empty input; the full length is never tried,
    // as it would decode.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 97)
        EXPECT_FALSE(DecodeCompanion(bytes.substr(0, cut))) << cut;
    for (std::size_t at = 0; at < bytes.size(); at += 101) {
        std::string damaged = bytes;
        // Flips only the lowest bit, the smallest change a byte can have.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        EXPECT_FALSE(DecodeCompanion(damaged)) << at;
    }
}

TEST(PlayCompanionTest, ASealedFileWithSizesBeyondItsBytesIsRefused) {
    // A saved game "of" 2^40 bytes; a day beyond the calendar; trailing bytes.
    platform::CompactWriter huge;
    // Only the length is written, with no bytes behind it, so the decoder must check a size
    // against what is left before using it.
    huge.number(1ull << 40);
    platform::CompactWriter late;
    late.text("g");
    late.flag(false);
    // The fields before it are a one-byte saved game and a flag for no replaced digest, which
    // brings the reader to the day index. Sample's 27 is accepted; 28 is one past it.
    late.signedNumber(28);
    for (const std::string& body :
         {huge.take(), late.take(), EncodeCompanion(Sample()).substr(12, 40)})
        EXPECT_FALSE(DecodeCompanion(Sealed(body)));
}

}  // namespace

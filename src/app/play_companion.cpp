// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play_companion.h"

#include <cerrno>
#include <cstdint>

#include "platform/core/compact_bytes.h"
#include "platform/sys/regular_file.h"
#include "player/player_options.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

// Turns a PlayCompanion into a single digest-protected byte string and back, and reads one from
// beside a saved game. The writing and reading helpers come in pairs that must keep the same field
// order, as the bytes carry no field names. Decoding checks the frame first (length, magic,
// digest, version), then reads the fields through a reader whose state is tested along the way and
// at the end. Any failure gives up the whole companion, so callers never receive a partly filled
// one.
constexpr std::string_view kMagic = "KVPLAY\r\n";
constexpr std::size_t kDigestSize = 8;
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;

using Writer = platform::CompactWriter;
using Reader = platform::CompactReader;

// A presence flag, then the pixels row by row as three bytes each: 160 x 120 x 3 = 57600. A
// picture that is not empty is read at that fixed size whatever its own, so it must cover 160 x
// 120.
void WriteThumbnail(Writer& out, const platform::Bitmap& picture) {
    out.flag(!picture.empty());
    if (picture.empty()) return;
    std::string pixels;
    pixels.reserve(static_cast<std::size_t>(kThumbnailWidth * kThumbnailHeight * 3));
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x) {
            const platform::Color c = picture.pixel(x, y);
            pixels +=
                {static_cast<char>(platform::redOf(c)), static_cast<char>(platform::greenOf(c)),
                 static_cast<char>(platform::blueOf(c))};
        }
    }
    out.text(pixels);
}

// Without a picture the flag alone is read and the bitmap stays as it was; that is a success as
// long as the reader is sound.
bool ReadThumbnail(Reader& in, platform::Bitmap& picture) {
    if (!in.flag()) return in.ok();
    const std::string pixels = in.text();
    // The exact size is required before the loops, which step through the bytes without a bounds
    // test of their own.
    if (pixels.size() != static_cast<std::size_t>(kThumbnailWidth * kThumbnailHeight * 3))
        return false;
    picture = platform::Bitmap(kThumbnailWidth, kThumbnailHeight);
    // Read as unsigned char because plain char may be signed, which would turn a component of 200
    // into -56.
    const auto* p = reinterpret_cast<const unsigned char*>(pixels.data());
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x, p += 3)
            picture.setPixel(x, y, platform::rgb(p[0], p[1], p[2]));
    }
    return true;
}

// The nine numbers go first, in the order ReadLeftovers lists them; they are signed since several
// use -1 for none.
void WriteLeftovers(Writer& out, const PanelLeftovers& left) {
    for (const int n :
         {left.currentCharacter, left.diaryDay, left.diaryWeek, left.diaryCharacter,
          left.photoOutfit, left.ticketKind, left.pagerPage, left.mapColumn, left.mapRow})
        out.signedNumber(n);
    out.text(left.photoPicture);
    for (const std::string& caption : left.topCaptions) out.text(caption);
    for (const std::string& answer : left.answers) out.text(answer);
    out.text(left.answerCode);
    // Only the pager messages need a count: the captions and answers are arrays of fixed length.
    out.number(left.pagerMessages.size());
    for (const std::string& message : left.pagerMessages) out.text(message);
    out.text(left.messageText);
    out.text(left.guideObject);
}

bool ReadLeftovers(Reader& in, PanelLeftovers& left) {
    // Each within what the game's own values can be: anything else is damage.
    constexpr int kMost = 1000;
    for (int* n :
         {&left.currentCharacter, &left.diaryDay, &left.diaryWeek, &left.diaryCharacter,
          &left.photoOutfit, &left.ticketKind, &left.pagerPage, &left.mapColumn, &left.mapRow})
        *n = in.small(-1, kMost);
    left.photoPicture = in.text();
    for (std::string& caption : left.topCaptions) caption = in.text();
    for (std::string& answer : left.answers) answer = in.text();
    left.answerCode = in.text();
    const std::uint64_t messages = in.number();
    // Testing the reader on each turn ends the loop soon after the data runs out, however large a
    // damaged count is.
    for (std::uint64_t n = 0; n < messages && in.ok(); ++n) left.pagerMessages.push_back(in.text());
    left.messageText = in.text();
    left.guideObject = in.text();
    return in.ok();
}

}  // namespace

// Exclusive-or first, then multiply, wrapping at 64 bits; an empty input yields the starting
// constant. The cast keeps bytes from 0x80 up from being sign-extended into the upper bits. Any
// change here makes the companions already on disk fail their check.
std::uint64_t SaveDigest(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Only the last extension is replaced: slot01.kva gives slot01.kvp in the same folder.
std::filesystem::path CompanionPath(const std::filesystem::path& kva) {
    std::filesystem::path path = kva;
    return path.replace_extension(".kvp");
}

std::string EncodeCompanion(const PlayCompanion& companion) {
    Writer out;
    // Written as single bytes without a length prefix, so the magic fills offsets 0 to 7 and the
    // version 8 to 11, where the decoder looks before it parses anything.
    for (const char c : kMagic) out.fixed(static_cast<unsigned char>(c), 1);
    out.fixed(PlayCompanion::kVersion, 4);
    out.text(companion.savedGame);
    out.flag(companion.replacedDigest.has_value());
    if (companion.replacedDigest) out.fixed(*companion.replacedDigest, kDigestSize);
    const SaveSummary& summary = companion.summary;
    out.signedNumber(summary.dayIndex);
    out.signedNumber(summary.timeSlot);
    out.signedNumber(summary.character);
    out.signedNumber(summary.savedAt);
    out.signedNumber(summary.playSeconds);
    WriteThumbnail(out, summary.thumbnail);
    const PlayOrigin& origin = companion.origin;
    out.signedNumber(origin.textSpeed);
    out.flag(origin.skipRead);
    out.flag(origin.autoAdvance);
    out.signedNumber(origin.autoDelay);
    out.flag(origin.skipping);
    out.signedNumber(origin.sceneTimeOfDay);
    out.flag(origin.fadeEvening);
    out.number(origin.windowPositions.size());
    for (const platform::Point p : origin.windowPositions) {
        out.signedNumber(p.x);
        out.signedNumber(p.y);
    }
    WriteLeftovers(out, origin.leftovers);
    out.text(companion.journal);
    // Must stay the last field: it covers all bytes written so far, magic and version included.
    out.fixed(SaveDigest(out.bytes()), kDigestSize);
    return out.take();
}

std::optional<PlayCompanion> DecodeCompanion(std::string_view bytes) {
    // 8 + 4 = 12 bytes of head; with the 8 of the digest, anything shorter than 20 bytes is
    // refused before the slices below are taken.
    const std::size_t head = kMagic.size() + 4;
    if (bytes.size() < head + kDigestSize || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kDigestSize);
    if (platform::readFixed(bytes.substr(body.size())) != SaveDigest(body)) return std::nullopt;
    if (platform::readFixed(bytes.substr(kMagic.size(), 4)) != PlayCompanion::kVersion)
        return std::nullopt;
    Reader in(body.substr(head));
    PlayCompanion companion;
    companion.savedGame = in.text();
    if (in.flag()) companion.replacedDigest = in.fixed(kDigestSize);
    SaveSummary& summary = companion.summary;
    // Bounded because a matching digest only shows that the bytes are unchanged, not that their
    // values fit the game.
    summary.dayIndex = in.small(0, kDayCount - 1);
    summary.timeSlot = in.small(0, 1000);
    summary.character = in.small(-1, kCharacterCount - 1);
    summary.savedAt = in.signedNumber();
    summary.playSeconds = in.signedNumber();
    // Not stored in the file: having a companion at all is what makes it true.
    summary.resumesMidDay = true;
    if (!ReadThumbnail(in, summary.thumbnail)) return std::nullopt;
    PlayOrigin& origin = companion.origin;
    origin.textSpeed = in.small(0, static_cast<int>(TextSpeed::Instant));
    origin.skipRead = in.flag();
    origin.autoAdvance = in.flag();
    origin.autoDelay = in.small(PlayerOptions::kMinAutoDelay, PlayerOptions::kMaxAutoDelay);
    origin.skipping = in.flag();
    origin.sceneTimeOfDay = in.small(0, 2);
    origin.fadeEvening = in.flag();
    const std::uint64_t windows = in.number();
    // Two bytes at least each: never more than the bytes left.
    if (windows > body.size() / 2) return std::nullopt;
    for (std::uint64_t n = 0; n < windows && in.ok(); ++n) {
        // x comes before y, as written; the 16-bit range still admits negative positions.
        const int x = in.small(INT16_MIN, INT16_MAX);
        origin.windowPositions.push_back({x, in.small(INT16_MIN, INT16_MAX)});
    }
    if (!ReadLeftovers(in, origin.leftovers)) return std::nullopt;
    companion.journal = in.text();
    // Bytes left over after the journal are refused too, even though the digest matched.
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return companion;
}

CompanionRead ReadCompanion(const std::filesystem::path& kva) {
    const std::optional<platform::RegularFile> file =
        platform::RegularFile::open(CompanionPath(kva));
    // errno is tested straight after the failed open. Only a missing file or folder counts as
    // absent; any other failure reports a companion that is present but refused.
    if (!file) return {.present = errno != ENOENT && errno != ENOTDIR, .companion = {}};
    // One byte more than the limit, so a file that is too long shows itself by filling it:
    // 67108865 bytes read against 67108864 allowed.
    std::string bytes(PlayCompanion::kLongestFile + 1, '\0');
    const std::optional<std::size_t> got = file->readAt(bytes.data(), bytes.size(), 0);
    if (!got || *got > PlayCompanion::kLongestFile) return {.present = true, .companion = {}};
    bytes.resize(*got);
    return {.present = true, .companion = DecodeCompanion(bytes)};
}

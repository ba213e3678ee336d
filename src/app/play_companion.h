// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_saves.h"
#include "platform/core/geometry.h"
#include "platform/sys/write_result.h"

// What the days before left in the game that its saved game does not hold: the
// character the flow stands at, the answer register the scripts test, and what the
// hidden panels hold (CP932 texts). A day played on finds them as the day before left
// them; a day start opened from a file finds them again from here.
struct PanelLeftovers {
    int currentCharacter = 0;
    int diaryDay = 0;
    int diaryWeek = 0;
    int diaryCharacter = -1;
    int photoOutfit = 0;
    std::string photoPicture;
    std::array<std::string, 3> topCaptions;
    std::array<std::string, 3> answers;
    std::string answerCode;
    int ticketKind = 0;
    std::vector<std::string> pagerMessages;
    int pagerPage = 0;
    std::string messageText;
    int mapColumn = -1;
    int mapRow = -1;
    std::string guideObject;
    friend bool operator==(const PanelLeftovers&, const PanelLeftovers&) = default;
};

// What a play depends on beyond its day start and that the player may change after
// it: the options that change the message window's pace and the skip toggle as they
// were at the day start, what of the scene the day before left behind, and where the
// game window and the panels stood.
struct PlayOrigin {
    int textSpeed = 0;
    bool skipRead = false;
    bool autoAdvance = false;
    int autoDelay = 0;
    bool skipping = false;
    // The time of day the scene was left at by the day before, which opening a saved
    // game resets (0 afternoon, 1 evening, 2 midnight), and whether the evening fades.
    int sceneTimeOfDay = 0;
    bool fadeEvening = true;
    std::vector<platform::Point> windowPositions;  // the game window and the panels, in order
    PanelLeftovers leftovers;
    friend bool operator==(const PlayOrigin&, const PlayOrigin&) = default;
};

// The file beside a save that brings its day start on to the moment it was saved:
// the saved game it belongs to (byte for byte), the digest of the saved game it
// replaced (so that a save cut short between its two files can be finished), what a
// slot shows of it, the origin and the journal of the day's wakes.
//
// On disk: "KVPLAY" 0x0D 0x0A, a little-endian 32-bit version, then the fields as
// length-prefixed numbers and strings (platform/core/compact_bytes.h), then
// the 64-bit FNV-1a digest of everything before it. A file that is not exactly that
// shape, or whose digest fails, is refused whole; no length in it is believed beyond
// the bytes that are there.
struct PlayCompanion {
    static constexpr std::uint32_t kVersion = 1;
    // Far more than a day's play records; a longer file is not read.
    static constexpr std::size_t kLongestFile = 64u << 20;

    std::string savedGame;
    std::optional<std::uint64_t> replacedDigest;
    SaveSummary summary;
    PlayOrigin origin;
    std::string journal;  // EncodeJournal's bytes
};

std::uint64_t SaveDigest(std::string_view bytes);
// X.kvp beside X.kva.
std::filesystem::path CompanionPath(const std::filesystem::path& kva);

std::string EncodeCompanion(const PlayCompanion& companion);
std::optional<PlayCompanion> DecodeCompanion(std::string_view bytes);

// Reading a companion from disk: none there, one refused (unreadable, damaged), or one.
struct CompanionRead {
    bool present = false;
    std::optional<PlayCompanion> companion;  // empty when present but refused
};
CompanionRead ReadCompanion(const std::filesystem::path& kva);

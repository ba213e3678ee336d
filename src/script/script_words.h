// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "builtin/texts.h"

// The words the scenario is written in, as CP932 bytes. Keywords and operands spelled
// with Latin letters and digits are built from their ASCII spelling at compile time, so
// the tables read as the script does; the other markers are the program's texts
// (builtin/texts.inc), converted once and then compared as bytes.

// ASCII capitals and digits turned into their full-width CP932 forms ("ＡＮＤ", "１").
template <std::size_t N>
class FullWidthWord {
  public:
    consteval FullWidthWord(const char (&ascii)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const char c = ascii[i];
            // Ａ..Ｚ are 82 60..82 79 and ０..９ are 82 4F..82 58.
            bytes_[2 * i] = '\x82';
            bytes_[2 * i + 1] = c >= 'A' && c <= 'Z' ? static_cast<char>(0x60 + (c - 'A'))
                                                     : static_cast<char>(0x4F + (c - '0'));
        }
    }
    constexpr operator std::string_view() const { return {bytes_.data(), bytes_.size()}; }

  private:
    std::array<char, 2 * (N - 1)> bytes_{};
};

// A command keyword: "□" followed by three full-width capitals, the first 8 bytes of a
// command line.
class CommandKeyword {
  public:
    static constexpr std::size_t kSize = 8;

    consteval CommandKeyword(const char (&ascii)[4]) {
        // □, the bytes of kCommandMark, spelled out so that keywords are built at compile time.
        bytes_[0] = '\x81';
        bytes_[1] = '\xA0';
        const FullWidthWord letters(ascii);
        const std::string_view view = letters;
        for (std::size_t i = 0; i < view.size(); ++i) bytes_[2 + i] = view[i];
    }
    constexpr operator std::string_view() const { return {bytes_.data(), bytes_.size()}; }

  private:
    std::array<char, kSize> bytes_{};
};

namespace script_words {

inline constexpr Text kCommandMark = texts::kCommandMark;
inline constexpr Text kFaceMark = texts::kFaceMark;
inline constexpr Text kFaceNameEnd = texts::kFaceNameEnd;
inline constexpr Text kFullWidthSpace = texts::kFullWidthSpace;

// Lines the day flow and the condition tables act on.
inline constexpr CommandKeyword kSegmentLine{"ABS"};
inline constexpr CommandKeyword kCheckLine{"CHK"};
inline constexpr CommandKeyword kTableLine{"TBL"};
inline constexpr CommandKeyword kLabelLine{"LBL"};
// Where the script goes on after a spoken voice clip.
inline constexpr CommandKeyword kVoiceEndLine{"WIT"};

// The commands of a segment ("□ＷＩＴ" is kVoiceEndLine above).
// Moving through the script.
inline constexpr CommandKeyword kBranch{"BRA"};  // to the label prefix + answer code
inline constexpr CommandKeyword kSkip{"SKP"};
inline constexpr CommandKeyword kExit{"EXT"};
// Setting the answer code.
inline constexpr CommandKeyword kCompareAffection{"CMP"};
inline constexpr CommandKeyword kTimeSlotAnswer{"STG"};
inline constexpr CommandKeyword kQuestion{"SLT"};
inline constexpr CommandKeyword kDateCheck{"DCK"};
inline constexpr CommandKeyword kPreviousDay{"PST"};
inline constexpr CommandKeyword kAlwaysSecond{"YTV"};  // "02"
inline constexpr CommandKeyword kSurnameTest{"KWI"};   // "00" or "02"
// Pictures, panels and faces.
inline constexpr CommandKeyword kEventPicture{"CGM"};
inline constexpr CommandKeyword kShowObject{"CGS"};
inline constexpr CommandKeyword kMapPosition{"MAP"};
inline constexpr CommandKeyword kActor{"ACT"};
// The game state.
inline constexpr CommandKeyword kAddAffection{"ADD"};
inline constexpr CommandKeyword kDate{"DTE"};
inline constexpr CommandKeyword kWalkHome{"WLK"};
inline constexpr CommandKeyword kStayCall{"STK"};
inline constexpr CommandKeyword kDayFlag4{"MNG"};
inline constexpr CommandKeyword kDayFlag1{"SNG"};
inline constexpr CommandKeyword kSpecialAnnounce{"KTR"};
// The time of day and the sound.
inline constexpr CommandKeyword kAfternoon{"AFT"};
inline constexpr CommandKeyword kEvening{"EVG"};
inline constexpr CommandKeyword kMidnight{"MID"};
inline constexpr CommandKeyword kEveningKeepingMusic{"EVH"};
inline constexpr CommandKeyword kMidnightKeepingMusic{"MIH"};
inline constexpr CommandKeyword kVoice{"HVC"};
inline constexpr CommandKeyword kComment{"REM"};

// Operands of conditions and commands.
inline constexpr FullWidthWord kAnd{"AND"};
inline constexpr FullWidthWord kOr{"OR"};
inline constexpr FullWidthWord kOn{"ON"};
inline constexpr FullWidthWord kOff{"OFF"};
// A segment value that starts nothing.
inline constexpr FullWidthWord kFalse{"FALSE"};

// Markers of a day script entry.
inline constexpr Text kDayPartMarker = texts::kDayPartMarker;
inline constexpr Text kRecordSection = texts::kRecordSection;
inline constexpr Text kMorningSection = texts::kMorningSection;
inline constexpr Text kMainSection = texts::kMainSection;
inline constexpr Text kTopicSection = texts::kTopicSection;
inline constexpr Text kLeaveSection = texts::kLeaveSection;
inline constexpr Text kLaterSection = texts::kLaterSection;
inline constexpr Text kSameDaySection = texts::kSameDaySection;
inline constexpr Text kDoorbellSection = texts::kDoorbellSection;
inline constexpr Text kMonologueSection = texts::kMonologueSection;
// The story sections, in the order they stand in a day part.
inline constexpr std::array<Text, 8> kStorySections = {
    kMorningSection, kMainSection,    kTopicSection,    kLeaveSection,
    kLaterSection,   kSameDaySection, kDoorbellSection, kMonologueSection};
inline constexpr Text kSegmentHeaderStart = texts::kSegmentHeaderStart;
inline constexpr Text kSegmentHeaderEnd = texts::kSegmentHeaderEnd;
inline constexpr Text kMarksSection = texts::kMarksSection;
inline constexpr Text kFortuneSection = texts::kFortuneSection;

// The three marks of a fortune.
inline constexpr Text kAffectionMark = texts::kAffectionMark;
inline constexpr Text kDatingMark = texts::kDatingMark;
inline constexpr Text kIntimacyMark = texts::kIntimacyMark;

// The availability table's mark of a day the character is free.
inline constexpr Text kFreeMark = texts::kFreeMark;

}  // namespace script_words

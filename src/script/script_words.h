// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The words the scenario is written in, as CP932 bytes. Keywords and operands spelled
// with Latin letters and digits are built from their ASCII spelling, so the tables read
// as the script does; the other markers are written out with their text beside them.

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
        bytes_[0] = '\x81';  // □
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

inline constexpr std::string_view kCommandMark = "\x81\xA0";     // □
inline constexpr std::string_view kFaceMark = "\x81\x6D";        // ［
inline constexpr std::string_view kFaceNameEnd = "\x81\x46";     // ：
inline constexpr std::string_view kFullWidthSpace = "\x81\x40";  // 　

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
inline constexpr std::string_view kDayPartMarker =
    "\x81\x6D\x93\xFA\x95\x74\x95\xCA\x8D\x80\x96\xDA\x81\x46";  // ［日付別項目：
inline constexpr std::string_view kRecordSection = "\x81\x9F\x8B\x4C\x98\x5E";     // ◆記録
inline constexpr std::string_view kMorningSection = "\x81\x9F\x91\x4F\x95\xD2";    // ◆前編
inline constexpr std::string_view kMainSection = "\x81\x9F\x96\x7B\x95\xD2";       // ◆本編
inline constexpr std::string_view kTopicSection = "\x81\x9F\x98\x62\x91\xE8";      // ◆話題
inline constexpr std::string_view kLeaveSection = "\x81\x9F\x8E\xAB\x8B\x8E";      // ◆辞去
inline constexpr std::string_view kLaterSection = "\x81\x9F\x8C\xE3\x95\xD2";      // ◆後編
inline constexpr std::string_view kSameDaySection = "\x81\x9F\x91\xA6\x93\xFA";    // ◆即日
inline constexpr std::string_view kDoorbellSection = "\x81\x9F\x8C\xC4\x97\xE9";   // ◆呼鈴
inline constexpr std::string_view kMonologueSection = "\x81\x9F\x93\xC6\x94\x92";  // ◆独白
// The story sections, in the order they stand in a day part.
inline constexpr std::array<std::string_view, 8> kStorySections = {
    kMorningSection, kMainSection,    kTopicSection,    kLeaveSection,
    kLaterSection,   kSameDaySection, kDoorbellSection, kMonologueSection};
inline constexpr std::string_view kSegmentHeaderStart =
    "\x81\x6D\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67\x81\x46";    // ［スクリプト：
inline constexpr std::string_view kSegmentHeaderEnd = "\x81\x6E";  // ］
inline constexpr std::string_view kMarksSection = "\x81\x9F\x8B\x4C\x8D\x86";    // ◆記号
inline constexpr std::string_view kFortuneSection = "\x81\x9F\x90\xE8\x82\xA2";  // ◆占い

// The three marks of a fortune.
inline constexpr std::string_view kAffectionMark = "\x88\xA4\x8F\xEE";  // 愛情
inline constexpr std::string_view kDatingMark = "\x8C\xF0\x8D\xDB";     // 交際
inline constexpr std::string_view kIntimacyMark = "\x8C\xF0\x94\xF6";   // 交尾

// The availability table's mark of a day the character is free.
inline constexpr std::string_view kFreeMark = "\x81\x9B";  // ○

}  // namespace script_words

#pragma once

#include <array>
#include <string_view>

#include "script/script_words.h"

// The scenario words the checks look for, as CP932 bytes, beyond those the engine
// already names.
namespace lint_words {

// The story sections, in the order they stand in a day part.
inline constexpr std::string_view kMainSection = "\x81\x9F\x96\x7B\x95\xD2";       // ◆本編
inline constexpr std::string_view kTopicSection = "\x81\x9F\x98\x62\x91\xE8";      // ◆話題
inline constexpr std::string_view kLeaveSection = "\x81\x9F\x8E\xAB\x8B\x8E";      // ◆辞去
inline constexpr std::string_view kLaterSection = "\x81\x9F\x8C\xE3\x95\xD2";      // ◆後編
inline constexpr std::string_view kSameDaySection = "\x81\x9F\x91\xA6\x93\xFA";    // ◆即日
inline constexpr std::string_view kDoorbellSection = "\x81\x9F\x8C\xC4\x97\xE9";   // ◆呼鈴
inline constexpr std::string_view kMonologueSection = "\x81\x9F\x93\xC6\x94\x92";  // ◆独白

inline constexpr std::array<std::string_view, 8> kSectionMarkers = {script_words::kMorningSection,
                                                                    kMainSection,
                                                                    kTopicSection,
                                                                    kLeaveSection,
                                                                    kLaterSection,
                                                                    kSameDaySection,
                                                                    kDoorbellSection,
                                                                    kMonologueSection};

// "ＦＡＬＳＥ" as a segment value: start nothing.
inline constexpr FullWidthWord kFalse{"FALSE"};

inline constexpr CommandKeyword kBranch{"BRA"};
inline constexpr CommandKeyword kSkip{"SKP"};
inline constexpr CommandKeyword kEventPicture{"CGM"};
inline constexpr CommandKeyword kShowObject{"CGS"};
inline constexpr CommandKeyword kMapPosition{"MAP"};
inline constexpr CommandKeyword kVoice{"HVC"};
inline constexpr CommandKeyword kDate{"DTE"};
inline constexpr CommandKeyword kStayCall{"STK"};
inline constexpr CommandKeyword kWalkHome{"WLK"};

// The commands that set the answer code.
inline constexpr CommandKeyword kCompareAffection{"CMP"};
inline constexpr CommandKeyword kTimeSlotAnswer{"STG"};
inline constexpr CommandKeyword kQuestion{"SLT"};
inline constexpr CommandKeyword kDateCheck{"DCK"};
inline constexpr CommandKeyword kPreviousDay{"PST"};
inline constexpr CommandKeyword kSurnameTest{"KWI"};   // "00" or "02"
inline constexpr CommandKeyword kAlwaysSecond{"YTV"};  // "02"

// Marks of the availability table.
inline constexpr std::string_view kFreeMark = "\x81\x9B";  // ○

}  // namespace lint_words

// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenario_check.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/text/cp932.h"
#include "resources/name_table.h"
#include "script/script_arguments.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/calendar.h"

namespace demo::scenario {

namespace {

namespace words = script_words;

// The game's limits, in CP932 bytes.
constexpr std::size_t kLongestLine = 255;      // the line reader holds 256 bytes with the CR
constexpr std::size_t kFortuneWindow = 1000;   // marks and fortune are read from this much
constexpr std::size_t kLongestDiaryText = 68;  // two diary lines
constexpr std::size_t kLongestTextLine = 160;  // four rows of twenty characters
constexpr std::size_t kLongestPagerText = 80;  // four pager lines
constexpr std::size_t kLongestChoice = 28;     // topic rows and answer bars
constexpr std::size_t kLongestObjectText = 512;

// Every command keyword the interpreter, the day flow or the tables act on.
const std::array<std::string_view, 33> kKeywords = {words::kBranch,
                                                    words::kSkip,
                                                    words::kExit,
                                                    words::kCompareAffection,
                                                    words::kTimeSlotAnswer,
                                                    words::kQuestion,
                                                    words::kDateCheck,
                                                    words::kPreviousDay,
                                                    words::kComment,
                                                    words::kEventPicture,
                                                    words::kShowObject,
                                                    words::kMapPosition,
                                                    words::kActor,
                                                    words::kAddAffection,
                                                    words::kDate,
                                                    words::kWalkHome,
                                                    words::kStayCall,
                                                    words::kDayFlag4,
                                                    words::kDayFlag1,
                                                    words::kAfternoon,
                                                    words::kEvening,
                                                    words::kMidnight,
                                                    words::kVoice,
                                                    words::kEveningKeepingMusic,
                                                    words::kMidnightKeepingMusic,
                                                    words::kVoiceEndLine,
                                                    words::kSpecialAnnounce,
                                                    words::kAlwaysSecond,
                                                    words::kSurnameTest,
                                                    words::kLabelLine,
                                                    words::kSegmentLine,
                                                    words::kCheckLine,
                                                    words::kTableLine};

// The availability table's marks besides the free one.
constexpr std::string_view kBusyMark = "\x81\x9C";    // ●
constexpr std::string_view kAbsentMark = "\x81\x7C";  // －

// Game text as a message shows it.
std::string shown(std::string_view cp932) {
    // Texts stay in CP932 for all comparisons, and only the names put into a message pass through
    // here, since the message literals of this source are UTF-8.
    return platform::cp932ToUtf8(cp932);
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for all checkers.
const NameTable::Names& names() {
    static const NameTable table;
    return table.CharacterNames();
}

template <typename List>
bool isOneOf(std::string_view text, const List& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// True when the text is made of double-byte characters only, as the message window
// draws text two bytes at a time.
bool doubleByteOnly(std::string_view bytes) {
    // The step of two keeps the test on the first byte of each pair. A half-width character fails
    // as no lead byte, a lead byte at the very end fails for want of its partner, and empty text
    // passes.
    for (std::size_t at = 0; at < bytes.size(); at += 2)
        if (!platform::isCp932LeadByte(bytes[at]) || at + 1 >= bytes.size()) return false;
    return true;
}

// Looks at the mark alone, so a misspelt keyword still counts as a command and reaches
// checkCommand, which reports it, instead of being judged as a text line.
bool isCommand(std::string_view text) {
    return text.starts_with(words::kCommandMark);
}
bool isSectionLine(std::string_view text) {
    const std::string_view key = KeywordOf(text);
    return key == words::kSegmentLine || key == words::kCheckLine || key == words::kTableLine;
}

// The arguments after the keyword, split as the game splits them.
std::vector<std::string> arguments(std::string_view text) {
    // SplitArguments answers the index of the last argument, not a count: an answer of 2 stands
    // for three arguments, hence the + 1 below. An answer of 0 fits both one argument and none,
    // and the empty first slot tells them apart.
    ScriptArguments split;
    const int last = SplitArguments(text, split);
    if (last == 0 && split[0].empty()) return {};
    return {split.begin(), split.begin() + last + 1};
}

std::string afterSeparator(std::string_view text) {
    return std::string(TextAfterSeparator(text));
}

// Callers test this before std::stoi in the same condition. Refusing empty text matters there,
// because std::stoi throws when it finds no digit.
bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The map grid: columns Ａ..Ｋ (82 60..82 6A) and rows ０..１４ (full-width digits).
bool isMapColumn(std::string_view text) {
    return text.size() == 2 && text[0] == '\x82' && text[1] >= '\x60' && text[1] <= '\x6A';
}
// Reads one or two full-width digits, 82 4F for ０ up to 82 58 for ９. For １４ the bytes 82 50 82 53
// give 1, then 10 * 1 + 4 = 14, the last row allowed.
bool isMapRow(std::string_view text) {
    if (text.empty() || text.size() > 4 || text.size() % 2 != 0) return false;
    int row = 0;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        if (text[at] != '\x82' || text[at + 1] < '\x4F' || text[at + 1] > '\x58') return false;
        row = 10 * row + (text[at + 1] - '\x4F');
    }
    // A two-digit row may not begin with ０: ０５ would come out as 5 but is refused, so a row has a
    // single spelling.
    return row <= 14 && !(text.size() == 4 && text[1] == '\x4F');
}

// Checks one condition line of a table. The text after the first separator starts with the
// character, and the text after the next separator holds the digits and the operator. Both faults
// can be reported for the same line.
void checkCondition(const Line& line, Diagnostics& diag) {
    const std::string rest = afterSeparator(line.text);
    // A character is recognised by the first two bytes of the name, which is one double-byte
    // character, and only the first kCharacters names of the table count here.
    const bool known =
        std::any_of(names().begin(), names().begin() + kCharacters,
                    [&](std::string_view name) { return rest.starts_with(name.substr(0, 2)); });
    if (!known) diag.error(line.where, "the condition names no character");
    // Day mask, count, flag mask: 28 + 1 + 8 fields of half-width digits, read in order.
    std::string digits;
    const std::string operand = afterSeparator(rest);
    // The digits may be spread over the operand, as other bytes are passed over; the second byte
    // of a CP932 character is 40 or higher and so cannot look like a digit. A digit above 1 is
    // taken only at position 28, the count. With a 5 among the day digits and a count of 3, both
    // are dropped and 27 + 8 = 35 digits remain, short of the 37 needed.
    for (const char c : operand)
        if (c == '0' || c == '1' || (digits.size() == 28 && c >= '1' && c <= '9')) digits += c;
    const bool hasOperator =
        ContainsWord(operand, words::kAnd) || ContainsWord(operand, words::kOr);
    if (digits.size() < 37 || !hasOperator)
        diag.error(line.where,
                   "a condition needs 28 day digits, a count, 8 flag digits and ＡＮＤ or ＯＲ");
}

// A half-open range of line indexes into the entry. The body starts at begin + 1, and a segment
// with begin + 1 == end has no body.
struct Segment {
    std::string name;
    std::size_t begin;  // index of the header line
    std::size_t end;    // one past its last line
};

// Checks the entry of one character for one day in several passes over the same lines, reporting
// what it finds and going on where it can. The passes leave their findings in the members for
// later passes, so an object serves for a single run(). It holds references to the caller's lines,
// catalog, usage and diagnostics, which must outlive it.
class EntryChecker {
  public:
    EntryChecker(const Lines& entry, int character, const Catalog& catalog, Usage& usage,
                 Diagnostics& diag)
        : lines_(entry), character_(character), catalog_(catalog), usage_(usage), diag_(diag) {}

    // The order of the passes matters. References are gathered before the segments they name have
    // been read, so they are resolved only after collectSegments. Resolving them marks the pager
    // segments and caption lines, and checkSegment needs those marks to choose the right rule for
    // a line.
    EntryFacts run() {
        checkFortune();
        const std::size_t dayPart = findDayPart();
        // An index equal to the number of lines means "not found". Without a day part there is
        // nothing to anchor the record, sections or segments to, so only the fortune has been
        // checked and the facts stay at their defaults.
        if (dayPart == lines_.size()) return facts_;
        checkRecord(dayPart);
        const std::size_t segmentsBegin = checkSections(dayPart + 1);
        collectSegments(segmentsBegin);
        for (const auto& [line, name, section] : references_) checkReference(line, name, section);
        for (const Segment& segment : segments_) checkSegment(segment);
        return facts_;
    }

  private:
    // The name is a copy because the argument list it comes from is temporary. The line pointer
    // and the section view point into the entry's own lines, which do not change during the run.
    struct Reference {
        const Line* line;
        std::string name;
        std::string_view section;
    };

    // Lets a message about a line past the end name the last line instead. The entry must not be
    // empty, or size() - 1 would wrap around; checkDayEntry sees to that.
    const Line& where(std::size_t index) const {
        return lines_[std::min(index, lines_.size() - 1)];
    }

    // Walks the entry from its top with a running byte count, looking for the marks heading and
    // then for the first fortune heading below it. A fortune heading above the marks is passed
    // over.
    void checkFortune() {
        std::size_t bytes = 0;
        // The line count stands for "marks not found yet", which also keeps the test marks < i
        // false until the heading has been met.
        std::size_t marks = lines_.size();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // The 2 is for the CR LF that encode() adds to a line, so the sum is the size in the
            // encoded entry. If it stands at 950 after the fortune heading, a fortune of 48 bytes
            // ends exactly at 1000 and passes, while one of 49 does not.
            bytes += lines_[i].text.size() + 2;
            if (marks == lines_.size() && ContainsWord(lines_[i].text, words::kMarksSection)) {
                marks = i;
                for (std::size_t k = 1; k <= 3; ++k) {
                    const std::string& mark = where(i + k).text;
                    if (!ContainsWord(mark, words::kAffectionMark) &&
                        !ContainsWord(mark, words::kDatingMark) &&
                        !ContainsWord(mark, words::kIntimacyMark))
                        diag_.error(where(i + k).where, "three mark lines must follow ◆記号");
                }
            }
            if (marks < i && ContainsWord(lines_[i].text, words::kFortuneSection)) {
                const Line& fortune = where(i + 1);
                // The index has to be tested as well as the size: with the heading on the last
                // line, where() answers the heading itself, whose text would otherwise be measured
                // as the fortune.
                if (i + 1 >= lines_.size() || bytes + fortune.text.size() + 2 > kFortuneWindow)
                    diag_.error(fortune.where, "the fortune must end within the first 1000 bytes");
                else if (fortune.text.size() > kLongestDiaryText || fortune.text.empty())
                    diag_.error(fortune.where, "a fortune holds 1 to 68 bytes");
                // The first fortune heading below the marks settles the check, so the error after
                // the loop is reached only when one of the two headings is absent or they stand in
                // the wrong order.
                return;
            }
        }
        diag_.error(lines_.front().where, "the entry needs ◆記号 and then ◆占い");
    }

    std::size_t findDayPart() {
        // Stops before the last line, so a marker found here has at least one line after it and
        // checkSections can start at dayPart + 1.
        for (std::size_t i = 0; i + 1 < lines_.size(); ++i)
            if (ContainsWord(lines_[i].text, words::kDayPartMarker)) return i;
        diag_.error(lines_.front().where, "no day part (［日付別項目：) before the last line");
        return lines_.size();
    }

    // The record section: from ◆記録 to its first □ＡＢＳ or ◆前編.
    void checkRecord(std::size_t dayPart) {
        std::size_t i = 0;
        while (i < dayPart && !ContainsWord(lines_[i].text, words::kRecordSection)) ++i;
        // The search is bounded by the day part, so a record heading further down does not count.
        if (i == dayPart) {
            diag_.error(lines_.front().where, "no ◆記録 before the day part");
            return;
        }
        for (++i; i < dayPart; ++i) {
            const Line& line = lines_[i];
            if (ContainsWord(line.text, words::kCheckLine)) {
                i = checkTable(i, [&](const Line& value) { checkDiaryText(value); }) - 1;
            } else if (ContainsWord(line.text, words::kSegmentLine)) {
                // A plain segment line is a record without conditions and ends the check of this
                // section. A table does not end it.
                checkDiaryText(line);
                return;
            }
        }
    }

    // Unlike the fortune, a record may be empty; only its length is limited.
    void checkDiaryText(const Line& line) {
        const std::string text = afterSeparator(line.text);
        if (text.size() > kLongestDiaryText)
            diag_.error(line.where, "a record holds at most 68 bytes");
    }

    // A table at i: k conditions, then 2^k value lines. Answers the index after it.
    template <typename OnValue>
    std::size_t checkTable(std::size_t i, OnValue onValue) {
        // Counts the condition lines, then the value lines right behind them. Each condition
        // doubles the outcomes, so 2 conditions need 1 << 2 = 4 values and 3, the most allowed,
        // need 8.
        std::size_t conditions = 0;
        for (; i < lines_.size() && KeywordOf(lines_[i].text) == words::kCheckLine;
             ++i, ++conditions)
            checkCondition(lines_[i], diag_);
        const std::size_t wanted = std::size_t{1} << conditions;
        std::size_t values = 0;
        // The callback runs before the number of values is judged, so in a table of the wrong size
        // the values present are still checked or gathered as references.
        for (; i < lines_.size() && KeywordOf(lines_[i].text) == words::kTableLine; ++i, ++values)
            onValue(lines_[i]);
        if (conditions > 3 || values != wanted)
            diag_.error(where(i - 1).where, "a table of " + std::to_string(conditions) +
                                                " conditions needs " + std::to_string(wanted) +
                                                " □ＴＢＬ lines");
        return i;
    }

    // Sections in their fixed order; the monologue section ends at an empty line, after
    // which only segments stand. Answers the index of the first line after it.
    std::size_t checkSections(std::size_t i) {
        // The index of the section marker expected next. The section itself is remembered as the
        // text of its marker and decides later how many segments a line names.
        std::size_t next = 0;
        std::string_view section;
        for (; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (isOneOf(line.text, words::kStorySections)) {
                if (next == words::kStorySections.size() ||
                    line.text != words::kStorySections[next])
                    diag_.error(
                        line.where,
                        "sections stand in the order 前編 本編 話題 辞去 後編 即日 呼鈴 独白");
                section = line.text;
                // Advances after a wrong marker too. If one marker is left out, the later ones are
                // each compared with the place before their own and are reported as well.
                ++next;
            } else if (line.text.empty()) {
                // An empty line is passed over in the other sections. In the monologue section it
                // is the border to the segments, and this return is the one way out of the
                // function without an error of the closing kind.
                if (section == words::kMonologueSection) return i + 1;
            } else if (section.empty() || !isSectionLine(line.text)) {
                // Before the first marker the section is empty, so any line with text there is
                // refused as well, even a well-formed section line.
                diag_.error(line.where, "only section lines stand between section markers");
            } else if (KeywordOf(line.text) == words::kCheckLine) {
                // checkTable answers the index after the table; one is taken off because the
                // loop's ++i adds it again. Otherwise the line behind a table would be skipped,
                // and that may be the next section marker.
                i = checkTable(i, [&](const Line& value) { addReferences(value, section); }) - 1;
            } else if (KeywordOf(line.text) == words::kSegmentLine) {
                addReferences(line, section);
            } else {
                // Value lines that follow conditions are consumed by checkTable, so one met here
                // has no condition line before it.
                diag_.error(line.where, "□ＴＢＬ outside a table");
            }
        }
        // The loop ran out of lines without the closing empty line. Answering the line count
        // leaves collectSegments nothing to read, so the references gathered so far will also be
        // reported as having no segment.
        if (next != words::kStorySections.size())
            diag_.error(lines_.back().where, "the entry lacks section markers");
        diag_.error(lines_.back().where, "the ◆独白 section must be closed by an empty line");
        return lines_.size();
    }

    // Turns a segment or value line into references to be resolved later. A topic or leaving line
    // carries three names, a line of another section carries one; with a wrong number none of the
    // names is recorded.
    void addReferences(const Line& line, std::string_view section) {
        const std::vector<std::string> args = arguments(line.text);
        const bool choices = section == words::kTopicSection || section == words::kLeaveSection;
        if (args.size() != (choices ? 3u : 1u)) {
            diag_.error(line.where,
                        choices ? "topics and leavings name three segments" : "name one segment");
            return;
        }
        if (section == words::kMainSection) facts_.hasMeeting = true;
        // In a section with one name, the word for false stands for "no segment" and makes no
        // reference. Among three choices it gets no such treatment and is looked up like another
        // name.
        for (const std::string& name : args)
            if (choices || !ContainsWord(name, words::kFalse))
                references_.push_back({&line, name, section});
    }

    // Splits the remaining lines into segments: a header closes the segment before it and opens
    // the next. Labels are gathered in the same pass, for the whole entry and not per segment.
    void collectSegments(std::size_t i) {
        for (; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (const auto at = FindWord(line.text, words::kSegmentHeaderStart);
                at != std::string::npos) {
                if (!segments_.empty()) segments_.back().end = i;
                const std::size_t nameAt = at + words::kSegmentHeaderStart.size();
                const std::string_view rest = std::string_view(line.text).substr(nameAt);
                // The name is what stands between the start and end marks of the header, so text
                // around them does not belong to it.
                std::string name(rest.substr(0, FindWord(rest, words::kSegmentHeaderEnd)));
                if (std::any_of(segments_.begin(), segments_.end(),
                                [&](const Segment& s) { return s.name == name; }))
                    diag_.error(line.where, "segment " + shown(name) + " is written twice");
                // The end is provisional: the next header moves it to its own index, and the last
                // segment keeps the end of the entry. A repeated name is added too, so its lines
                // are still checked, while findSegment answers the first one.
                segments_.push_back({name, i, lines_.size()});
            } else if (segments_.empty() && !line.text.empty()) {
                // Empty lines may stand before the first header. After it, a line belongs to the
                // latest segment.
                diag_.error(line.where, "a line outside every segment");
            }
            if (KeywordOf(line.text) == words::kLabelLine)
                labels_.push_back(afterSeparator(line.text));
        }
    }

    // The pointer leads into segments_, so it holds only while no segment is added; the lookups
    // begin after collectSegments has finished.
    const Segment* findSegment(std::string_view name) const {
        for (const Segment& segment : segments_)
            if (segment.name == name) return &segment;
        return nullptr;
    }

    // Resolves one name and applies what its section asks of the segment. The same segment may be
    // named from several sections and then has to meet the rules of each.
    void checkReference(const Line* line, const std::string& name, std::string_view section) {
        const Segment* segment = findSegment(name);
        if (!segment) {
            diag_.error(line->where, "no segment " + shown(name));
            return;
        }
        // Remembered by name, for checkSegment to hold the whole segment to the pager rules.
        if (section == words::kDoorbellSection) pagerSegments_.insert(name);
        if (section == words::kMainSection) checkMeetingPlace(*segment);
        if (section != words::kTopicSection) return;
        // Comment lines may stand between the header and the caption, so the caption is the first
        // line that is not one.
        std::size_t i = segment->begin + 1;
        while (i < segment->end && KeywordOf(lines_[i].text) == words::kComment) ++i;
        // The order of the tests matters: the range test guards the reading of lines_[i], and the
        // test for at least 4 bytes keeps size() - 2 from wrapping. A caption line thus holds 4 to
        // 30 bytes, two in front and 2 to 28 of caption.
        if (i >= segment->end || isCommand(lines_[i].text) ||
            lines_[i].text.starts_with(words::kFaceMark) || lines_[i].text.size() < 4 ||
            lines_[i].text.size() - 2 > kLongestChoice)
            diag_.error(where(i).where, "a topic opens with a caption of 2 + at most 28 bytes");
        // Kept even after a report, so that checkSegment passes over the line and does not judge
        // it as ordinary text. It is a set because several topics may lead to the same segment.
        captions_.insert(i);
    }

    // A meeting starts with the panels of the choice scene hidden: its segment puts the
    // place on the map and in the town guide.
    void checkMeetingPlace(const Segment& segment) {
        // The two commands may stand anywhere in the segment and in either order. Jumps are not
        // followed, so a place shown in another segment does not count.
        bool map = false, guide = false;
        for (std::size_t i = segment.begin + 1; i < segment.end; ++i) {
            map = map || KeywordOf(lines_[i].text) == words::kMapPosition;
            guide = guide || KeywordOf(lines_[i].text) == words::kShowObject;
        }
        if (!map || !guide)
            diag_.error(lines_[segment.begin].where,
                        "the meeting " + shown(segment.name) + " shows its place with " +
                            (map ? "" : "□ＭＡＰ") + (map || guide ? "" : " and ") +
                            (guide ? "" : "□ＣＧＳ"));
    }

    // A label has to contain the given text, not equal it, and the labels of all segments are
    // searched, so a jump may lead out of its own segment.
    bool hasLabel(std::string_view label) const {
        return std::any_of(labels_.begin(), labels_.end(),
                           [&](const std::string& l) { return ContainsWord(l, label); });
    }

    // Judges the lines below the header by their first bytes: command, face line or text. Empty
    // lines and topic captions are left out.
    void checkSegment(const Segment& segment) {
        const bool pager = pagerSegments_.contains(segment.name);
        bool ended = false;
        for (std::size_t i = segment.begin + 1; i < segment.end; ++i) {
            const Line& line = lines_[i];
            if (line.text.empty() || captions_.contains(i)) continue;
            // In a pager segment the end command is let through to the branch below, where it sets
            // ended; other commands and face lines are refused.
            if (pager && KeywordOf(line.text) != words::kExit) {
                if (isCommand(line.text) || line.text.starts_with(words::kFaceMark) ||
                    !doubleByteOnly(line.text) || line.text.size() > kLongestPagerText)
                    diag_.error(line.where,
                                "a pager message is plain double-byte text of at most 80 bytes");
            } else if (isCommand(line.text)) {
                // One end command anywhere in the segment is enough. Lines may follow it, since
                // labels further down can be reached by a jump.
                if (KeywordOf(line.text) == words::kExit) ended = true;
                checkCommand(segment, i);
            } else if (line.text.starts_with(words::kFaceMark)) {
                checkFaceLine(line);
            } else if (!doubleByteOnly(line.text) || line.text.size() > kLongestTextLine) {
                diag_.error(line.where, "a text line is double-byte text of at most 80 characters");
            }
        }
        if (!ended)
            diag_.error(lines_[segment.begin].where,
                        "segment " + shown(segment.name) + " has no □ＥＸＴ");
    }

    // The speaker is the text between the opening mark and the colon, and is taken as empty when
    // there is no colon. Here the whole name table is accepted, not just the first kCharacters
    // names as in a condition. The expression is not compared with anything.
    void checkFaceLine(const Line& line) {
        const std::size_t start = words::kFaceMark.size();
        const auto colon = FindWord(line.text, words::kFaceNameEnd);
        const std::string speaker =
            line.text.substr(start, colon == std::string::npos ? 0 : colon - start);
        if (!isOneOf(speaker, names()) || !line.text.ends_with(words::kSegmentHeaderEnd))
            diag_.error(line.where,
                        "a face line is ［speaker：expression］ with a speaker of the name table");
    }

    // Checks the arguments of one command. A keyword of the list without a branch below is
    // accepted with whatever arguments it has.
    void checkCommand(const Segment& segment, std::size_t i) {
        const Line& line = lines_[i];
        const std::string_view key = KeywordOf(line.text);
        if (!isOneOf(key, kKeywords)) {
            diag_.error(line.where, "unknown command " + shown(key));
            return;
        }
        const std::vector<std::string> args = arguments(line.text);
        const auto fail = [&](const std::string& message) { diag_.error(line.where, message); };
        // Missing arguments become an empty string, so the branches can test the first one without
        // asking whether it exists.
        const std::string first = args.empty() ? "" : args[0];
        if (key == words::kEventPicture) {
            checkPicture(line, first);
        } else if (key == words::kShowObject) {
            usage_.objects.insert(first);
            if (!catalog_.objects.contains(first))
                fail(shown(first) + " is not listed in objects.txt");
        } else if (key == words::kMapPosition) {
            // The count comes first, as it guards the access to both arguments; the actor check
            // below does the same.
            if (args.size() != 2 || !isMapColumn(args[0]) || !isMapRow(args[1]))
                fail("the map takes a column Ａ..Ｋ and a row ０..１４");
        } else if (key == words::kActor) {
            if (args.size() != 2 || !isDigits(first) || std::stoi(first) > 14 ||
                (args[1] != std::string_view(words::kOn) &&
                 args[1] != std::string_view(words::kOff)))
                fail("an actor is an index 0..14 and ＯＮ or ＯＦＦ");
        } else if (key == words::kCompareAffection) {
            if (!isDigits(first)) fail("the comparison takes a half-width number");
        } else if (key == words::kQuestion) {
            if (args.size() != 3 || std::any_of(args.begin(), args.end(), [](const std::string& a) {
                    return a.empty() || a.size() > kLongestChoice;
                }))
                fail("a question offers three answers of at most 28 bytes");
        } else if (key == words::kBranch) {
            if (first.empty() || !hasLabel(first)) fail("no label begins with " + shown(first));
        } else if (key == words::kSkip) {
            if (first.empty() || !hasLabel(first)) fail("no label " + shown(first));
        } else if (key == words::kDate) {
            // Reads the first byte after the separator, so the digit must be half-width: a
            // full-width one begins with 82 and is out of range. Tickets 1 to 5 book a day, with
            // the digit itself as index, so 3 takes DateTicketDays[3]. Tickets 6 to 8 are valid
            // but add no day.
            const std::string digit = afterSeparator(line.text).substr(0, 1);
            if (digit.empty() || digit[0] < '1' || digit[0] > '8')
                fail("a ticket takes a digit 1..8");
            else if (digit[0] <= '5')
                facts_.bookedDays.push_back(
                    DateTicketDays[static_cast<std::size_t>(digit[0] - '0')]);
        } else if (key == words::kVoice) {
            checkVoice(segment, i, first);
        }
    }

    // Accepts two kinds of names. Backgrounds are held to their number range and need no catalog
    // entry; event pictures must have the right form and also be listed.
    void checkPicture(const Line& line, const std::string& name) {
        if (name.starts_with("BGRND")) {
            const std::string number = name.substr(5);
            if (number.size() != 3 || !isDigits(number) || std::stoi(number) > 17)
                diag_.error(line.where, "backgrounds are BGRND000 to BGRND017");
            return;
        }
        const bool first = name.starts_with("YTCG");
        // A name that is not 8 bytes long yields no digits, so isDigits fails before the substr
        // and std::stoi calls. YTCG0312 splits into character 03 and picture 12 and passes the
        // form check; WXCG0312 fails, as 12 is above 7.
        const std::string digits = name.size() == 8 ? name.substr(4) : "";
        if ((!first && !name.starts_with("WXCG")) || !isDigits(digits) ||
            std::stoi(digits.substr(0, 2)) >= kCharacters ||
            std::stoi(digits.substr(2)) > (first ? 19 : 7)) {
            diag_.error(
                line.where,
                shown(name) + " is no event picture (YTCG ccpp, pp < 20, or WXCG ccpp, pp < 8)");
            return;
        }
        // Reached only by well-formed names. They are counted as used before the catalog is asked,
        // so a later listing of the name needs no other change.
        usage_.events.insert(name);
        if (!catalog_.events.contains(name))
            diag_.error(line.where, name + " is not listed in events.txt");
    }

    // Turns the argument into a clip name made of the character and a clip number: for character
    // 3, the argument 1 gives YTVC0313. Half-width and full-width digits mean the same.
    void checkVoice(const Segment& segment, std::size_t i, const std::string& arg) {
        static const std::map<std::string, std::string> clips = {
            {"1", "13"}, {"\x82\x50", "13"}, {"2", "14"}, {"\x82\x51", "14"},  // 1 １ 2 ２
            {"3", "15"}, {"\x82\x52", "15"}, {"4", ""},   {"\x82\x53", ""}};   // 3 ３ 4 ４
        const auto clip = clips.find(arg);
        if (clip == clips.end()) {
            diag_.error(lines_[i].where, "a voice command takes 1..4");
            return;
        }
        if (clip->second.empty()) return;  // music, not a clip
        const std::string name = "YTVC" + twoDigits(character_) + clip->second;
        usage_.voices.insert(name);
        if (!catalog_.voices.contains(name))
            diag_.error(lines_[i].where, name + " is not listed in voices.txt");
        // Only clip 15 needs the end-of-voice line.
        if (clip->second != "15") return;
        bool waits = false;
        // The search starts behind the voice command and stops at the end of its segment, so
        // neither an earlier wait nor one in another segment counts.
        for (std::size_t k = i + 1; k < segment.end && !waits; ++k)
            waits = KeywordOf(lines_[k].text) == words::kVoiceEndLine;
        if (!waits) diag_.error(lines_[i].where, "a spoken voice needs a later □ＷＩＴ");
    }

    const Lines& lines_;
    int character_;
    const Catalog& catalog_;
    Usage& usage_;
    Diagnostics& diag_;
    EntryFacts facts_;
    // Filled by addReferences during the section pass and resolved once the segments are known.
    std::vector<Reference> references_;
    std::vector<Segment> segments_;
    std::vector<std::string> labels_;
    std::set<std::string> pagerSegments_;
    // Line indexes, not segment names, because just the caption line is exempt from the text
    // rules.
    std::set<std::size_t> captions_;
};

}  // namespace

void Diagnostics::error(const std::string& where, const std::string& message) {
    // Cleared before the duplicate test, though a duplicate would not change it: the flag never
    // returns to true. Reporting does not stop the checks, so the caller has to ask ok() at the
    // end.
    ok_ = false;
    if (reported_.insert(where + message).second)
        std::fprintf(stderr, "%s: %s\n", where.c_str(), message.c_str());
}

// Works for 0 to 99, where 7 gives "07". From 100 on the first character would no longer be a
// digit.
std::string twoDigits(int value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

int dayIndex(std::string_view mmdd) {
    const auto found = std::find(CalendarDays.begin(), CalendarDays.end(), mmdd);
    // The -1 can be compared with a day directly: days count from 0, so an unknown date matches
    // none.
    return found == CalendarDays.end() ? -1 : static_cast<int>(found - CalendarDays.begin());
}

std::string toCp932(std::string_view utf8, const std::string& where, Diagnostics& diag) {
    std::string converted = platform::utf8ToCp932(utf8);
    // The converter writes "?" for what has no CP932 form; a "?" more than the
    // source held is such a character.
    if (std::count(converted.begin(), converted.end(), '?') !=
        std::count(utf8.begin(), utf8.end(), '?'))
        diag.error(where, "a character has no CP932 form");
    // The text is returned after an error too, with the question marks in it, so the remaining
    // checks can go on.
    return converted;
}

// A line that is too long is reported but still written, so the bytes are fit for use only while
// diag.ok() holds.
Bytes encode(const Lines& lines, Diagnostics& diag) {
    Bytes bytes;
    for (const Line& line : lines) {
        if (line.text.size() > kLongestLine)
            diag.error(line.where, "the line holds " + std::to_string(line.text.size()) +
                                       " CP932 bytes, more than 255");
        bytes.insert(bytes.end(), line.text.begin(), line.text.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

EntryFacts checkDayEntry(const Lines& entry, int character, const Catalog& catalog, Usage& usage,
                         Diagnostics& diag) {
    // An empty entry gives the default facts without a message. The checker reads the first and
    // last line without asking, so it must not be started on one.
    if (entry.empty()) return {};
    return EntryChecker(entry, character, catalog, usage, diag).run();
}

// Needs the bookings and the written days of all entries, since a date may be booked for a day
// whose entry is read later. The character of a booking is used as an array index and must lie in
// 0 to kCharacters - 1.
void checkBookings(const Usage& usage,
                   const std::array<std::set<std::string>, kCharacters>& daysWritten,
                   Diagnostics& diag) {
    for (const Booking& booking : usage.bookings) {
        const bool written = std::any_of(
            daysWritten[booking.character].begin(), daysWritten[booking.character].end(),
            [&](const std::string& day) { return dayIndex(day) == booking.day; });
        if (!written)
            diag.error(booking.where, "a date is booked on day " + std::to_string(booking.day) +
                                          " but the character has no entry that day");
    }
}

void checkAvailability(const Lines& table,
                       const std::array<std::set<std::string>, kCharacters>& daysWithMeeting,
                       Diagnostics& diag) {
    if (table.size() != kCharacters + 1) {
        diag.error("OutIn.txt", "a heading and twelve lines are needed");
        return;
    }
    // Whether a day leaves the player someone to meet is korva-lint's to say: a meeting
    // that ends the day's meetings makes fewer than three free characters enough.
    for (int c = 0; c < kCharacters; ++c) {
        // Row 0 is the heading, so the characters start at row 1.
        const Line& line = table[c + 1];
        for (int d = 0; d < kDays; ++d) {
            // A mark takes two bytes, so day 5 is read from bytes 10 and 11. On a short line the
            // start is held to the line's end, because substr throws beyond it; the mark then
            // comes out empty or cut and is reported below.
            const std::string mark =
                line.text.substr(std::min<std::size_t>(2 * d, line.text.size()), 2);
            if (mark != words::kFreeMark && mark != kBusyMark && mark != kAbsentMark) {
                diag.error(line.where, "day " + std::to_string(d) + " needs a mark ○, ● or －");
                // Ends the check of the whole table, not just of this row.
                return;
            }
            if (mark != words::kFreeMark) continue;
            const bool meets =
                std::any_of(daysWithMeeting[c].begin(), daysWithMeeting[c].end(),
                            [&](const std::string& day) { return dayIndex(day) == d; });
            // The rule runs one way: a free day needs a meeting, while a meeting on a busy or
            // absent day is not reported.
            if (!meets)
                diag.error(line.where,
                           "free on day " + std::to_string(d) + " without a meeting that day");
        }
        // All 28 marks have been found valid by now, so the row has at least 56 bytes and only
        // surplus text can fail here.
        if (line.text.size() != 2 * kDays) diag.error(line.where, "28 marks, nothing more");
    }
}

void checkObjectText(const Lines& text, const std::string& file, Diagnostics& diag) {
    std::size_t bytes = 0;
    // Counts the CR LF of each line, as encode() writes it, so the limit applies to the encoded
    // size.
    for (const Line& line : text) bytes += line.text.size() + 2;
    if (text.empty() || text.size() > 4 || bytes > kLongestObjectText)
        diag.error(file, "a title and at most three paragraphs, 512 bytes in all");
}

// The opposite of the checks made per entry, which ask whether a used name is listed. It has to
// run after all entries, or names used by later ones would be reported as unused.
void checkCatalogUse(const Catalog& catalog, const Usage& usage, Diagnostics& diag) {
    for (const std::string& name : catalog.events)
        if (!usage.events.contains(name)) diag.error("events.txt", name + " is shown by no script");
    // OBJCG000 may be listed without a script that shows it.
    for (const std::string& name : catalog.objects)
        if (!usage.objects.contains(name) && name != "OBJCG000")
            diag.error("objects.txt", name + " is shown by no script");
    // The game finds out whether voices are installed by this one clip.
    if (!catalog.voices.contains("YTVC0013")) diag.error("voices.txt", "YTVC0013 must be listed");
    // YTVC0013 is exempt because it has to be listed even if no script plays it.
    for (const std::string& name : catalog.voices)
        if (!usage.voices.contains(name) && name != "YTVC0013")
            diag.error("voices.txt", name + " is spoken by no script");
}

}  // namespace demo::scenario

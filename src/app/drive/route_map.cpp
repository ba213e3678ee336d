// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/route_map.h"

#include <algorithm>
#include <memory>

#include "app/archive_set.h"
#include "app/data_names.h"
#include "resources/bind_file.h"
#include "resources/message_reporter.h"
#include "script/condition_evaluator.h"
#include "script/day_script_loader.h"
#include "script/script_arguments.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/pict_doc.h"

namespace drive {
namespace {

namespace words = script_words;

// The map is read for a report; a broken archive shows in the plays themselves.
class SilentReporter : public MessageReporter {
  public:
    void Report(std::string_view) override {}
};

constexpr int kSpecialTicket = 6;  // the ending with her
constexpr int kRefusalTicket = 7;  // the second ending, or none

// The entry line number of the day part's marker line, counted as the loader reads.
int MarkerLineNumber(const CBindFile& archive, const std::string& entryName) {
    // The buffer has the size the loader uses and is then cut to what was read, so an entry that
    // yields nothing leaves the loop unentered and gives 0.
    std::string data(DayScriptLoader::kBufferSize, '\0');
    data.resize(archive.ReadEntry(entryName, data.data(), data.size()));
    int number = 1;
    for (std::size_t start = 0; start < data.size(); ++number) {
        const std::size_t end = data.find('\n', start);
        // For a last line without a line break, `end` is npos, and substr with that length takes
        // the rest of the text.
        const std::string_view line =
            std::string_view(data).substr(start, end == std::string::npos ? end : end - start);
        if (ContainsWord(line, words::kDayPartMarker)) return number;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}

std::size_t FindHeader(const std::vector<std::string>& lines, const std::string& name) {
    const std::string header =
        std::string(words::kSegmentHeaderStart) + name + std::string(words::kSegmentHeaderEnd);
    // Position 0 holds the day part's marker line, so the search starts at 1 and 0 is free to mean
    // "not found". When a header occurs twice, the first one wins.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (ContainsWord(lines[i], header)) return i;
    }
    return 0;
}

bool IsStorySection(std::string_view line) {
    // The whole line must equal a section marker; a line that merely contains one does not open a
    // section.
    return std::ranges::find(words::kStorySections, line, &Text::bytes) !=
           words::kStorySections.end();
}

}  // namespace

bool RouteMap::Load(const std::filesystem::path& dataFolder) {
    SilentReporter silent;
    ArchiveSet archives(&silent);
    archives.OpenAll(dataFolder);
    if (!archives.seenArchive.IsOpen()) return false;
    LoadDataFolderNames(dataFolder, names_, silent);
    auto doc = std::make_unique<CPictDoc>(archives.seenArchive);
    const ConditionEvaluator conditions(*doc, names_);
    DayScriptLoader loader(*doc, archives.seenArchive, conditions, nullptr);
    endings_ = {{-1, 0}};
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int d = 0; d < kDayCount; ++d) {
            // The loader fills this list inside the scratch document, and each day of the
            // character reuses it. The entry therefore keeps a copy, and `Map` works on that copy.
            LineList& list = doc->characters[static_cast<std::size_t>(c)].scriptLines;
            list.clear();
            Entry& entry = entries_[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
            entry.name = DayScriptEntryName(c, d);
            // A day without a script keeps its name but stays not present, with no lines and no
            // segments.
            if (!loader.LoadDayScript(c, d)) continue;
            entry.present = true;
            entry.lines = list;
            entry.markerLine = MarkerLineNumber(archives.seenArchive, entry.name);
            Map(entry, c);
        }
    }
    // `Map` adds an ending for every matching ticket, so the same one can occur many times.
    // std::unique drops only neighbouring repeats, which is why the sort must come first.
    std::ranges::sort(endings_);
    const auto repeated = std::ranges::unique(endings_);
    endings_.erase(repeated.begin(), repeated.end());
    return true;
}

// Walks the list once, remembering the current section. Each segment or table line names segments
// by argument; their headers are looked up in the whole list, so a segment may stand before or
// after the line that starts it.
void RouteMap::Map(Entry& entry, int character) {
    const std::vector<std::string>& lines = entry.lines;
    std::string_view section;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (IsStorySection(lines[i])) {
            section = lines[i];
            continue;
        }
        const std::string_view keyword = KeywordOf(lines[i]);
        if (section.empty() || (keyword != words::kSegmentLine && keyword != words::kTableLine))
            continue;
        const Kind kind = section == words::kTopicSection   ? Kind::Topic
                          : section == words::kLeaveSection ? Kind::WayOfLeaving
                                                            : Kind::Scene;
        ScriptArguments args;
        SplitArguments(lines[i], args);
        // Topics and ways of leaving offer three segments; a scene starts one.
        for (std::size_t a = 0; a < (kind == Kind::Scene ? 1u : 3u); ++a) {
            if (args[a].empty() || (kind == Kind::Scene && ContainsWord(args[a], words::kFalse)))
                continue;
            const std::size_t header = FindHeader(lines, args[a]);
            // A segment is identified by its header position. One that several lines start is kept
            // once, with the section and kind of the first of them.
            const bool known = std::ranges::any_of(
                entry.segments, [&](const Segment& s) { return s.header == header; });
            if (header == 0 || known) continue;
            Segment segment;
            segment.name = args[a];
            segment.section = section;
            segment.kind = kind;
            segment.header = header;
            // The last segment has no header after it and runs to the end of the list. Otherwise
            // the next header ends it: with headers at 10 and 14, `end` is 14 and the segment
            // holds 11 to 13.
            segment.end = lines.size();
            for (std::size_t j = header + 1; j < lines.size(); ++j) {
                if (ContainsWord(lines[j], words::kSegmentHeaderStart)) {
                    segment.end = j;
                    break;
                }
                const std::string_view command = KeywordOf(lines[j]);
                if (command == words::kQuestion) segment.questions.push_back(j);
                if (command == words::kEventPicture &&
                    (ContainsWord(lines[j], "YTCG") || ContainsWord(lines[j], "WXCG")))
                    segment.pictures.push_back(j);
                if (command != words::kDate) continue;
                segment.tickets.push_back(j);
                // Every date line counts as a ticket, but only 6 and 7 add an ending: a 6 in a
                // script of character 3 adds {3, 1}.
                const int digit = DecimalValue(TextAfterSeparator(lines[j]));
                if (digit == kSpecialTicket) endings_.push_back({character, 1});
                if (digit == kRefusalTicket) endings_.push_back({character, 2});
            }
            entry.segments.push_back(std::move(segment));
        }
    }
    // Segments were collected in the order of the lines that start them; sorting by header puts
    // them in script order.
    std::ranges::sort(entry.segments, {}, &Segment::header);
}

}  // namespace drive

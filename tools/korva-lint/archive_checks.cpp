// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the archives as files and of the data files beside the scripts.
#include <span>

#include "lint_checks.h"
#include "platform/gfx/picture_decoder.h"
#include "problem_sink.h"
#include "resources/surface.h"
#include "resources/text_utils.h"
#include "script_walk.h"

// Checks a data set's archives and the contents of some of their entries, reporting each finding
// to a shared problem sink and going on rather than stopping the run. The public functions are
// independent of one another and change nothing in the data set. This first one tells a missing
// archive from an unreadable one and passes on the faults and warnings found in its index. The
// content checks further down skip an archive they cannot get without a word, because its absence
// is reported here.
void CheckArchives(const DataSet& data, ProblemSink& problems) {
    for (int slot = 0; slot < DataSet::kArchiveCount; ++slot) {
        const std::string& name = data.ArchiveName(slot);
        const ArchiveImage* archive = data.ReadArchive(slot);
        if (!data.ArchiveFound(slot)) {
            problems.Report(name, "archive is missing");
        } else if (!archive) {
            problems.Report(name, "archive cannot be read");
        } else {
            for (const std::string& fault : archive->Faults()) problems.Report(name, fault);
            for (const std::string& warning : archive->Warnings()) problems.Report(name, warning);
        }
    }
}

// Tries to decode each entry whose name ends in the picture suffix, in all archives, and reports
// those that fail. Later duplicates are decoded too, even though the game does not find them by
// name.
void CheckPictureEntries(const DataSet& data, ProblemSink& problems) {
    for (int slot = 0; slot < DataSet::kArchiveCount; ++slot) {
        const ArchiveImage* archive = data.Archive(slot);
        if (!archive) continue;
        for (const ArchiveImage::Entry& entry : archive->Entries()) {
            // The name is upper-cased first, so a suffix in small letters counts as well.
            if (!UpperCaseCp932(entry.name).ends_with(DataSet::kPictureSuffix)) continue;
            // The span below only points into this string, so it has to stay alive until decoding
            // is done.
            const std::string bytes = archive->Data(entry);
            const platform::DecodedPicture picture = platform::decodePicture(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                {.ignoreSignature = true});
            if (!picture) {
                problems.Report(data.EntryLocation(slot, entry.name),
                                "picture does not decode: " + picture.error);
            }
        }
    }
}

void CheckNameTable(const DataSet& data, ProblemSink& problems) {
    if (!data.NamesProblem().empty()) problems.Report("NAMES.TXT", data.NamesProblem());
}

void CheckAvailability(const DataSet& data, ProblemSink& problems) {
    const ArchiveImage* scenarios = data.Archive(DataSet::kScenarioSlot);
    // Without this an absent scenario archive would also be reported as a missing table.
    if (!scenarios) return;
    const std::string location =
        data.EntryLocation(DataSet::kScenarioSlot, AvailabilityTable::kEntryName);
    const AvailabilityTable* table = data.Availability();
    if (!table) {
        problems.Report(location, "missing: no character could ever be picked");
        return;
    }
    for (const auto& problem : table->Problems()) {
        problems.Report(location, problem.line, problem.message);
    }
}

namespace {

// The town guide reads 512 bytes of an object text: a title and up to three paragraphs.
constexpr std::size_t kObjectTextBytes = 512;
constexpr std::size_t kParagraphs = 3;
// The title is drawn 18 pixels high (9 a byte) from x 78 of the 286-pixel guide.
constexpr std::size_t kTitleBytes = (286 - 78) / 9;
// Paragraphs wrap at 34 bytes, 15 pixels a line from y 143: three lines fit in 200.
constexpr int kParagraphLineBytes = 34;
constexpr std::size_t kParagraphLines = 3;

// Checks one object text, taking its first line as the title and each further line as a paragraph.
// A text without a title, or with too many paragraphs, ends the check early; the other problems
// are reported and the check goes on.
void CheckObjectText(std::string_view text, const std::string& location, ProblemSink& problems) {
    if (text.size() > kObjectTextBytes) {
        problems.Report(location, "text holds " + std::to_string(text.size()) +
                                      " bytes; only the first 512 are read");
    }
    // Cut to what the guide reads, so the checks below see the same text. A line that straddles
    // byte 512 loses its line end here and is reported as not ending with CR LF.
    const std::vector<ScriptLine> lines = SplitScriptLines(text.substr(0, kObjectTextBytes));
    // The empty test must come first, as front() needs at least one line. It also keeps the
    // paragraph count below from wrapping under zero.
    if (lines.empty() || lines.front().text.empty()) {
        problems.Report(location, "text has no title line");
        return;
    }
    for (const ScriptLine& line : lines) {
        if (!line.endsWithCrLf) {
            problems.Report(location, line.number,
                            line.endsWithLf ? "line ends with a bare LF; its last byte is lost"
                                            : "line does not end with CR LF and is not read");
        }
    }
    const ScriptLine& title = lines.front();
    if (title.text.size() > kTitleBytes) {
        problems.Report(location, title.number,
                        "title holds " + std::to_string(title.text.size()) +
                            " bytes; the guide shows " + std::to_string(kTitleBytes));
    }
    const std::size_t paragraphs = lines.size() - 1;
    if (paragraphs > kParagraphs) {
        // Points at the first paragraph too many. Six lines make five paragraphs, and the report
        // names lines[4], the fourth of them; that index exists whenever the count is above three.
        problems.Report(
            location, lines[1 + kParagraphs].number,
            "text has " + std::to_string(paragraphs) + " paragraphs; the guide has room for three");
        return;
    }
    std::size_t wrapped = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The paragraphs share the three lines, so their wrapped lines are added up: paragraphs of
        // 30, 40 and 10 bytes take 1 + 2 + 1 = 4 lines and are reported, though there are only
        // three of them.
        wrapped += WrapCp932Lines(lines[i].text, kParagraphLineBytes).size();
    }
    if (wrapped > kParagraphLines) {
        problems.Report(location, "paragraphs wrap to " + std::to_string(wrapped) +
                                      " lines of 34 bytes; the guide shows three");
    }
}

}  // namespace

void CheckObjectTexts(const DataSet& data, ProblemSink& problems) {
    const ArchiveImage* texts = data.Archive(DataSet::kObjectTextSlot);
    if (!texts) return;
    for (const ArchiveImage::Entry& entry : texts->Entries()) {
        // The game finds the first entry of a name, so the text of a later duplicate is not shown
        // and not worth checking; the duplicate itself is already an archive warning.
        if (!texts->Reachable(entry)) continue;
        CheckObjectText(texts->Data(entry),
                        data.EntryLocation(DataSet::kObjectTextSlot, entry.name), problems);
    }
}

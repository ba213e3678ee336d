// Checks of the archives as files and of the data files beside the scripts.
#include <span>

#include "lint_checks.h"
#include "platform/gfx/picture_decoder.h"
#include "problem_sink.h"
#include "resources/text_utils.h"
#include "script_walk.h"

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

void CheckPictureEntries(const DataSet& data, ProblemSink& problems) {
    static constexpr std::string_view kPictureSuffix = ".KVC";
    for (int slot = 0; slot < DataSet::kArchiveCount; ++slot) {
        const ArchiveImage* archive = data.Archive(slot);
        if (!archive) continue;
        for (const ArchiveImage::Entry& entry : archive->Entries()) {
            if (!UpperCaseCp932(entry.name).ends_with(kPictureSuffix)) continue;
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

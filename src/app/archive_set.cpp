// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/archive_set.h"

#include <string>
#include <utility>

#include "platform/sys/name_lookup.h"
#include "resources/text_utils.h"

namespace {

// Sets up the data set's archive readers and opens them from one data folder. The constructor
// gives the same reporter to each reader, and OpenAll then builds relative names and passes them
// one by one to OpenNamed, which looks up the path and lets the reader open it. A failure lowers
// the combined result but does not stop the later archives.
template <std::size_t... Slots>
std::array<CBindFile, sizeof...(Slots)> MakeReaders(MessageReporter* reporter,
                                                    std::index_sequence<Slots...>) {
    // The comma operator drops the index and yields a reader, so the pack expands to one reader
    // per slot.
    return {{(static_cast<void>(Slots), CBindFile(reporter))...}};
}

bool OpenNamed(CBindFile& archive, const std::filesystem::path& dataFolder,
               const std::string& relativeName) {
    // A name that is not there is still handed over, so the reader reports it.
    const std::filesystem::path path =
        platform::findNoCase(dataFolder, relativeName).value_or(dataFolder / relativeName);
    return archive.Open(path);
}

}  // namespace

ArchiveSet::ArchiveSet(MessageReporter* reporter)
    : cgArchives(MakeReaders(reporter, std::make_index_sequence<kCharacterCount>())),
      backArchive(reporter),
      objCgArchive(reporter),
      objTxtArchive(reporter),
      partsArchive(reporter),
      seenArchive(reporter) {}

bool ArchiveSet::OpenAll(const std::filesystem::path& dataFolder) {
    bool allOpen = true;
    for (std::size_t slot = 0; slot < cgArchives.size(); ++slot) {
        // Slot 3 takes the fourth code; the slot is the character number as well.
        const std::string name = "BINDDATA\\CG" + std::string(TwoDigitCodes[slot]) + ".bid";
        // Unlike &&, &= still calls OpenNamed when allOpen is already false.
        allOpen &= OpenNamed(cgArchives[slot], dataFolder, name);
    }
    const std::pair<CBindFile*, const char*> others[] = {{&backArchive, "BINDDATA\\BACK.bid"},
                                                         {&objCgArchive, "BINDDATA\\ObjCG.bid"},
                                                         {&objTxtArchive, "BINDDATA\\ObjTxt.bid"},
                                                         {&partsArchive, "BINDDATA\\Parts.bid"},
                                                         {&seenArchive, "BINDDATA\\Seen.bid"}};
    for (const auto& [archive, name] : others) allOpen &= OpenNamed(*archive, dataFolder, name);
    return allOpen;
}

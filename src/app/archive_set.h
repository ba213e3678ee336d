// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>

#include "resources/bind_file.h"
#include "state/character_record.h"

class MessageReporter;

// The seventeen archives of the data set, opened once at start-up and kept for the run.
class ArchiveSet {
  public:
    // reporter receives the archives' failure messages and must outlive the set.
    explicit ArchiveSet(MessageReporter* reporter);
    ArchiveSet(const ArchiveSet&) = delete;
    ArchiveSet& operator=(const ArchiveSet&) = delete;

    // Opens BINDDATA\CG00.bid .. CG11.bid, BACK, ObjCG, ObjTxt, Parts and Seen in that
    // order, each name found without regard to case under dataFolder. An archive that is
    // missing or corrupt is reported and stays empty (it finds nothing). True when all
    // opened.
    bool OpenAll(const std::filesystem::path& dataFolder);

    std::array<CBindFile, kCharacterCount> cgArchives;
    CBindFile backArchive;
    CBindFile objCgArchive;
    CBindFile objTxtArchive;
    CBindFile partsArchive;
    CBindFile seenArchive;
};

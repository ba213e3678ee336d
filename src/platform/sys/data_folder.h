// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/environment.h"

namespace platform {

// The folder the game content comes from (the archives, midi, wave, voice,
// BACK.BMP, FACE.BMP). Either a folder, or a message saying why there is none.
struct DataFolderChoice {
    std::filesystem::path folder;
    std::string error;

    bool found() const { return error.empty(); }
};

// Picks the data folder: the one named on the command line (--data DIR), else
// KORVA_DATA, else the first of the fallbacks that is a folder (the installed data
// folder, then the demo data built beside the program). A folder the user named
// explicitly must exist: we refuse rather than quietly play some other data set.
// The answer is absolute, so a later change of the working folder cannot move it.
DataFolderChoice chooseDataFolder(const std::optional<std::filesystem::path>& commandLine,
                                  const Environment& env,
                                  const std::vector<std::filesystem::path>& fallbacks);

// The folder holding the running program, for fallbacks relative to it.
std::optional<std::filesystem::path> programFolder();

}  // namespace platform

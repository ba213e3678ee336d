// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "platform/sys/environment.h"

namespace platform {

// Where the program keeps what belongs to the user rather than to the data set.
//
// home:         KORVA_HOME, else $XDG_DATA_HOME/korva, else ~/.local/share/korva.
//               Holds the machine file and, in saves/, the default save folder.
// settingsFile: $XDG_CONFIG_HOME/korva/settings.ini (else ~/.config/korva/...).
//               With KORVA_HOME set it is KORVA_HOME/settings.ini instead, so that
//               a private home (every test run) never touches the user's settings.
// lockFile:     korva.lock in the home, beside the files it guards: every copy that
//               would write them finds the same lock, whatever its environment,
//               and separate homes run side by side.
//
// Relative values (of these variables and of KORVA_HOME) are ignored, as the
// base-directory rules ask for the XDG ones. Nothing here is created on disk.
struct UserPaths {
    std::filesystem::path home;
    std::filesystem::path saves;
    std::filesystem::path machineFile;
    std::filesystem::path settingsFile;
    std::filesystem::path lockFile;
};

UserPaths findUserPaths(const Environment& env);

}  // namespace platform

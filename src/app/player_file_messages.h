// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The messages about the player's own files (the machine file, the settings, saved
// games) that cannot be read or written, in the player's language (CP932). Reasons
// are the errno of the failure, 0 for a file that is not a regular file.

// A player file that is there but cannot be read: it is left as it is and the game
// goes on with the defaults.
std::string UnreadablePlayerFileMessage(const std::filesystem::path& file, int errorNumber);

// A folder that refused the player's files, and why.
struct RefusedFolder {
    std::filesystem::path folder;
    int errorNumber = 0;
    bool operator==(const RefusedFolder&) const = default;
};
// One message for every folder that refused; the files already there stay whole.
std::string UnsavedPlayerFilesMessage(const std::vector<RefusedFolder>& folders);

// A saved game that cannot be opened: missing, or not a file to read.
std::string SavedGameUnreadableMessage(const std::filesystem::path& file, int errorNumber);
// The saved game named on the command line holds a line break in its name.
std::string UnusableLastFileMessage();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

class MessageReporter;
class NameTable;

// Takes the names of the data set from its NAMES.TXT, when it has one (found without
// regard to case). A file that is refused is reported and the table keeps its names.
// False only for a refused file.
bool LoadDataFolderNames(const std::filesystem::path& dataFolder, NameTable& names,
                         MessageReporter& reporter);

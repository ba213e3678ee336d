// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_names.h"

#include <string>

#include "platform/sys/name_lookup.h"
#include "resources/message_reporter.h"
#include "resources/name_table.h"

bool LoadDataFolderNames(const std::filesystem::path& dataFolder, NameTable& names,
                         MessageReporter& reporter) {
    const auto file = platform::findNoCase(dataFolder, "NAMES.TXT");
    if (!file) return true;  // the built-in names belong to such a data set
    std::string problem;
    if (names.LoadFromFile(*file, problem)) return true;
    reporter.Report(problem);
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

// korva-bind: packs, lists, extracts and checks bind archives.
//   pack DIR OUT.bid [--swap-nibbles]   files of DIR, sorted by name, into one archive
//   list ARCHIVE                        name, data offset and length of every entry
//   extract ARCHIVE DIR                 every entry into a file of DIR
//   verify ARCHIVE                      header, index and names checked, problems listed
//   --help, --version
// Answers the process exit status: 0 done, 1 bad input, 2 wrong usage.
int RunBindTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

// korva-lint: checks a data set against what the game will ask of it.
//   DATA_DIR        every check; each problem printed as "file:line: message"
//   --list-checks   the checks with a line of description each
//   --help, --version
// Answers the process exit status: 0 clean, 1 problems found, 2 wrong usage.
int RunLintTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

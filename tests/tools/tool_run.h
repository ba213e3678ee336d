// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// What a tool's entry point answered and printed for one command line.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

using ToolEntry = int (*)(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);

inline ToolRun RunCaptured(ToolEntry tool, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = tool(args, out, err);
    return {status, out.str(), err.str()};
}

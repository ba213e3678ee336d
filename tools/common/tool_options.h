// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What every tool of the project answers alike: --help prints its usage on standard
// output, --version its version, and an option it does not take is refused with a
// hint to --help.
struct ToolOptions {
    std::string_view name;   // "korva-bind", as the messages begin
    std::string_view usage;  // the whole usage text, "usage: ..." lines and all
    std::vector<std::string_view> flags;        // the tool's own options without a value
    std::vector<std::string_view> valueOptions; // those followed by a value
};

// The exit status to end with when args ask for help (0) or the version (0), or hold an
// option the tool does not take (2); nullopt when the tool goes on to its own work.
std::optional<int> AnswerCommonOptions(const ToolOptions& tool, const std::vector<std::string>& args,
                                       std::ostream& out, std::ostream& err);

// Wrong usage other than an unknown option: the message, a hint to --help, status 2.
int RefuseUsage(const ToolOptions& tool, std::string_view message, std::ostream& err);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_options.h"

#include <algorithm>

#include "builtin/licence.h"

namespace {

// Scans a command line from left to right for the options the tools share and stops at the first
// argument that settles the outcome. The tool's own option lists decide which dashed arguments
// pass, and plain arguments go by unexamined. The scan yields an exit status, or nullopt when
// nothing stopped it.
bool Holds(const std::vector<std::string_view>& names, std::string_view arg) {
    return std::find(names.begin(), names.end(), arg) != names.end();
}

// "-" alone names standard input or output, never an option.
bool LooksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

}  // namespace

std::optional<int> AnswerCommonOptions(const ToolOptions& tool, const std::vector<std::string>& args,
                                       std::ostream& out, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            out << tool.usage;
            return 0;
        }
        if (arg == "--version") {
            out << tool.name << " " KORVA_VERSION "\n" << kLicenceNotice;
            return 0;
        }
        // Tested before the dash check, so that the value is stepped over: after a value option,
        // "--help" counts as its value and prints nothing.
        if (Holds(tool.valueOptions, arg)) {
            ++i;  // its value may look like anything
        } else if (LooksLikeOption(arg) && !Holds(tool.flags, arg)) {
            return RefuseUsage(tool, "unknown option " + arg, err);
        }
    }
    return std::nullopt;
}

int RefuseUsage(const ToolOptions& tool, std::string_view message, std::ostream& err) {
    err << tool.name << ": " << message << "\nTry '" << tool.name << " --help' for more.\n";
    return 2;
}

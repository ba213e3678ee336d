// SPDX-License-Identifier: GPL-3.0-or-later
#include "lint_tool.h"

#include <filesystem>
#include <iomanip>

#include "data_set.h"
#include "lint_checks.h"
#include "problem_sink.h"
#include "tool_options.h"

namespace {

// Turns the command line into an answer to a common option, a list of the checks or a full run
// over a data folder. A run passes one DataSet and one ProblemSink through the whole table, then
// derives the exit status from the sink's count. Problems go to out and the closing summary to
// err, so redirected output holds only the problem lines.
constexpr const char* kUsage =
    "usage: korva-lint DATA_DIR\n"
    "       korva-lint --list-checks\n"
    "  DATA_DIR       check the data set in DATA_DIR; each problem is printed as\n"
    "                 file:line: message (exit status 1 if there is any)\n"
    "  --list-checks  list the checks\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

const ToolOptions kTool{"korva-lint", kUsage, {"--list-checks"}, {}};

void ListChecks(std::ostream& out) {
    for (const LintCheck& check : LintChecks()) {
        // The width applies to the name alone; a name of 18 characters or more would touch its
        // description.
        out << std::left << std::setw(18) << check.name << check.description << '\n';
    }
}

}  // namespace

int RunLintTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (const std::optional<int> answered = AnswerCommonOptions(kTool, args, out, err))
        return *answered;
    // Must precede the reads of args[0], which an empty list lacks.
    if (args.size() != 1) {
        err << kUsage;
        return 2;
    }
    if (args[0] == "--list-checks") {
        ListChecks(out);
        return 0;
    }
    std::error_code error;
    // With the error_code overload a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_directory(args[0], error)) {
        err << "korva-lint: " << args[0] << " is not a folder\n" << kUsage;
        return 2;
    }

    const DataSet data(args[0]);
    ProblemSink problems(out);
    for (const LintCheck& check : LintChecks()) check.run(data, problems);
    if (problems.Count() == 0) return 0;
    err << "korva-lint: " << problems.Count() << (problems.Count() == 1 ? " problem" : " problems")
        << " in " << args[0] << "\n";
    return 1;
}

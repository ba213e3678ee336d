// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_sink.h"

// Prints one problem and counts it; a line of 0 or less is left out.
void ProblemSink::Report(std::string_view file, int line, std::string_view message) {
    out_ << file;
    if (line > 0) out_ << ':' << line;
    out_ << ": " << message << '\n';
    ++count_;
}

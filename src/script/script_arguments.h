// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

// The arguments of a script command line: at most eight are kept.
using ScriptArguments = std::array<std::string, 8>;

// Splits a command line after its 8-byte keyword: one leading full-width space, then one
// leading half-width space, are skipped; each full-width or half-width space moves on to
// the next argument. Answers the index of the last argument stored (0..7); arguments
// beyond the eighth are dropped.
int SplitArguments(std::string_view line, ScriptArguments& args);

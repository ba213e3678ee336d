// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved game named on the command line: the operands (arguments that are not
// options) joined by blanks, cut just after the first ".kva" found without regard to
// case; the path keeps its own letters. Operands without ".kva" are taken whole, and
// no operands give an empty name.
std::string LastFileFromArguments(const std::vector<std::string>& operands);

// A whole decimal number from low to high given to an option ("--days 3"); nothing for
// anything else, signs, blanks and trailing letters included.
std::optional<long long> WholeNumberArgument(std::string_view text, long long low, long long high);

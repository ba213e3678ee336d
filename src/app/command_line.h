#pragma once

#include <string>
#include <vector>

// The saved game named on the command line: the operands (arguments that are not
// options) joined by blanks, cut just after the first ".kva" found without regard to
// case; the path keeps its own letters. Operands without ".kva" are taken whole, and
// no operands give an empty name.
std::string LastFileFromArguments(const std::vector<std::string>& operands);

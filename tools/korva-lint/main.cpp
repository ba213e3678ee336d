// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "lint_tool.h"

// Hands the arguments after the program name to RunLintTool.
int main(int argc, char** argv) {
    return RunLintTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

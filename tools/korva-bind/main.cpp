// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "bind_tool.h"

// Hands the arguments after the program name to RunBindTool and exits with its status.
int main(int argc, char** argv) {
    return RunBindTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

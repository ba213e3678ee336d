// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The face column (0..3 in a face strip) a face line asks for: the first word of the
// expression list found anywhere in the line, in list order; 0 without one.
int ExpressionIndex(std::string_view faceLine);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "state/line_list.h"

// The walks that place the day flow in a character's script. Each starts at the head
// of the list and reads on with NextLine; a walk that finds nothing stops at the end
// of the list and answers false, so the caller can pass the character over instead of
// running whatever the last line is.

// Moves position to the first line equal to marker (a section marker such as "◆本編").
bool PositionAtMarker(const LineList& lines, std::string_view marker, LinePosition& position);

// Moves position to the header "［スクリプト：" + name + "］" of a segment; the
// segment runs from the line after it.
bool PositionAtSegment(const LineList& lines, std::string_view name, LinePosition& position);

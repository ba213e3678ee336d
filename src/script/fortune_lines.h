// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/line_list.h"

class CBindFile;

// Extracts a character's fortunes for the whole calendar from its day scripts: one
// string per day, the fortune text followed by the marks of affection, dating and
// intimacy ("1" possible, "0" not, absent when the entry does not say). A day without
// an entry gives an empty string.
//
// 1 when all 28 days were read; 0 when an entry lacks its marks or its fortune within
// its first 1000 bytes, which ends the list after that day, or for a character outside
// 0..11 (list left empty).
int BuildFortuneLines(const CBindFile& scenarioArchive, int character, LineList& fortuneLines);

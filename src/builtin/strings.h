// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The program's string table (CP932).
inline constexpr std::string_view kApplicationTitle =
    "\x83\x52\x83\x8B\x83\x94\x83\x40\x8A\xD9";  // コルヴァ館
// The game document's strings: window title part, document name, new-file name, filter,
// extension, file type and its description, separated by line feeds.
inline constexpr std::string_view kDocumentStrings =
    "\nKorvab\nKorva\n\x83\x52\x83\x8B\x83\x94\x83\x40\x8A\xD9(*.kva)\n.kva\nKorva.Document\nKorva "
    "Document";
inline constexpr std::string_view kGameWindowTitle = "\x83\x81\x83\x43\x83\x93";  // メイン

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The licences every program names after its version (--version, the about box).
// The program is free software; the demo data set it comes with is free content.
#define KORVA_PROGRAM_LICENCE "GPL-3.0-or-later"
#define KORVA_DEMO_LICENCE "CC-BY-SA-4.0"

// What --version prints below "NAME VERSION".
inline constexpr const char* kLicenceNotice =
    "Copyright (C) 2025 the Korva developers\n"
    "License " KORVA_PROGRAM_LICENCE ": GNU GPL version 3 or later "
    "<https://www.gnu.org/licenses/gpl.html>.\n"
    "The demo data set is licensed under " KORVA_DEMO_LICENCE
    " <https://creativecommons.org/licenses/by-sa/4.0/>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Finds a Windows-style relative name such as "BINDDATA\CG00.bid" or
// "voice/ytvc0013.wav" under folder, the way the original file system did:
// backslash and slash both separate components, and each component matches an
// entry whose name differs at most in the case of ASCII letters. Where several
// entries match, one spelt exactly as asked wins, then the first in byte order.
//
// A name can never leave the folder: absolute names, drive names ("C:...") and
// ".." components are refused. Answers the real path, or nothing.
std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view relativeName);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/data_folder.h"

#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Settles on one data folder by trying the sources in order of precedence and stopping at the
// first that decides. A source the user named ends the search even when it is unusable, while an
// unusable fallback is passed over. Checks use error codes, so a path that cannot be examined
// counts as no folder.
bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

fs::path absoluteForm(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::canonical(path, ec);
    // canonical resolves links but needs an existing path; otherwise only the text is tidied, so
    // /a/b/../c becomes /a/c.
    return ec ? fs::absolute(path, ec).lexically_normal() : canonical;
}

DataFolderChoice explicitChoice(const fs::path& folder, const char* origin) {
    if (!isFolder(folder))
        return {{}, "The data folder " + folder.string() + " (" + origin + ") is not a folder."};
    return {absoluteForm(folder), {}};
}

}  // namespace

DataFolderChoice chooseDataFolder(const std::optional<fs::path>& commandLine,
                                  const Environment& env, const std::vector<fs::path>& fallbacks) {
    if (commandLine) return explicitChoice(*commandLine, "--data");
    // An empty KORVA_DATA counts as unset and leaves the choice to the fallbacks.
    if (std::optional<std::string> fromEnv = env("KORVA_DATA"); fromEnv && !fromEnv->empty())
        return explicitChoice(*fromEnv, "KORVA_DATA");
    for (const fs::path& candidate : fallbacks)
        if (!candidate.empty() && isFolder(candidate)) return {absoluteForm(candidate), {}};

    std::string looked;
    for (const fs::path& candidate : fallbacks) looked += "\n  " + candidate.string();
    return {{},
            "No game data found. Name a data folder with --data DIR or KORVA_DATA; looked in:" +
                looked};
}

std::optional<fs::path> programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::nullopt;
    return self.parent_path();
}

}  // namespace platform

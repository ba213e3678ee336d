// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/user_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Works out the user's file locations from environment variables, with the password entry as
// fallback for the home directory. absoluteVariable treats unset, empty and relative values alike
// as missing, so findUserPaths moves on to the next source. Data and settings fall back
// separately, and userHome is asked only for the one that is missing.
std::optional<fs::path> absoluteVariable(const Environment& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path userHome(const Environment& env) {
    if (std::optional<fs::path> home = absoluteVariable(env, "HOME")) return *home;
    // A session without HOME (some service managers) still has a password entry.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also returns 0, but leaves found null. pw_dir points into buffer, so
    // it is copied into a path before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return fs::path("/tmp");
}

}  // namespace

UserPaths findUserPaths(const Environment& env) {
    UserPaths paths;
    std::optional<fs::path> privateHome = absoluteVariable(env, "KORVA_HOME");
    if (privateHome) {
        paths.home = *privateHome;
        paths.settingsFile = paths.home / "settings.ini";
    } else {
        std::optional<fs::path> data = absoluteVariable(env, "XDG_DATA_HOME");
        std::optional<fs::path> config = absoluteVariable(env, "XDG_CONFIG_HOME");
        paths.home = data ? *data / "korva" : userHome(env) / ".local" / "share" / "korva";
        paths.settingsFile =
            (config ? *config : userHome(env) / ".config") / "korva" / "settings.ini";
    }
    paths.lockFile = paths.home / "korva.lock";
    paths.saves = paths.home / "saves";
    paths.machineFile = paths.home / "Korva.dat";
    return paths;
}

}  // namespace platform

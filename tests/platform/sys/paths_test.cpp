// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "platform/sys/data_folder.h"
#include "platform/sys/user_paths.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::Environment;

// Tests how the user's own paths and the game data folder are chosen from environment variables
// and, for the data folder, a command line value and fallbacks. The process's real environment is
// never changed: each case wraps a map in a lookup function and hands that to the code under test.
// The path cases only compare names, while the data folder cases need real folders and so create
// them in a scratch folder.
Environment fakeEnvironment(std::map<std::string, std::string> variables) {
    return
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            auto it = variables.find(name);
            // An unset variable gives nullopt while one set to nothing gives an empty string, so
            // the cases can test the two apart.
            if (it == variables.end()) return std::nullopt;
            return it->second;
        };
}

TEST(UserPaths, FollowTheBaseDirectoryRules) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* home;
        const char* settings;
        const char* lock;
    };
    const Case cases[] = {
        {{{"HOME", "/u"}},
         "/u/.local/share/korva",
         "/u/.config/korva/settings.ini",
         "/u/.local/share/korva/korva.lock"},
        {{{"HOME", "/u"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_RUNTIME_DIR", "/r"}},
         "/d/korva",
         "/c/korva/settings.ini",
         // beside the files it guards: a copy started without XDG_RUNTIME_DIR finds it
         "/d/korva/korva.lock"},
        // relative XDG values do not count
        {{{"HOME", "/u"},
          {"XDG_DATA_HOME", "rel"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_RUNTIME_DIR", "r"}},
         "/u/.local/share/korva",
         "/u/.config/korva/settings.ini",
         "/u/.local/share/korva/korva.lock"},
        // a private home keeps everything inside it
        {{{"HOME", "/u"},
          {"KORVA_HOME", "/k"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_RUNTIME_DIR", "/r"}},
         "/k",
         "/k/settings.ini",
         "/k/korva.lock"},
    };
    for (const Case& c : cases) {
        platform::UserPaths paths = platform::findUserPaths(fakeEnvironment(c.env));
        EXPECT_EQ(paths.home, fs::path(c.home));
        // Saves and the machine file follow the home folder, so the cases list only the paths that
        // can lie elsewhere. With XDG_DATA_HOME set to /d, home is /d/korva and saves is
        // /d/korva/saves.
        EXPECT_EQ(paths.saves, fs::path(c.home) / "saves");
        EXPECT_EQ(paths.machineFile, fs::path(c.home) / "Korva.dat");
        EXPECT_EQ(paths.settingsFile, fs::path(c.settings));
        EXPECT_EQ(paths.lockFile, fs::path(c.lock));
    }
}

TEST(DataFolder, CommandLineThenEnvironmentThenFirstExistingFallback) {
    ScratchFolder dir;
    for (const char* name : {"cmd", "env", "installed", "demo"}) fs::create_directory(dir / name);
    const std::string cmd = (dir / "cmd").string(), env = (dir / "env").string();
    const std::string missing = (dir / "missing").string();
    const std::vector<fs::path> bothFallbacks{dir / "installed", dir / "demo"};
    // The folder named absent is not created, so the search has to pass over it to reach demo.
    const std::vector<fs::path> onlyDemo{dir / "absent", dir / "demo"};

    struct Case {
        std::optional<fs::path> commandLine;
        std::map<std::string, std::string> env;
        std::vector<fs::path> fallbacks;
        const char* expected;  // nullptr: refused with a message
    };
    // An empty KORVA_DATA counts as not set: the third case moves on to the fallbacks and takes
    // installed, the first of the two that exist.
    const Case cases[] = {
        {cmd, {{"KORVA_DATA", env}}, bothFallbacks, "cmd"},
        {std::nullopt, {{"KORVA_DATA", env}}, bothFallbacks, "env"},
        {std::nullopt, {{"KORVA_DATA", ""}}, bothFallbacks, "installed"},
        {std::nullopt, {}, onlyDemo, "demo"},
        {std::nullopt, {}, {dir / "absent"}, nullptr},
        // a folder the user named must exist: no quiet fallback to other data
        {missing, {{"KORVA_DATA", env}}, bothFallbacks, nullptr},
        {std::nullopt, {{"KORVA_DATA", missing}}, bothFallbacks, nullptr},
    };
    for (const Case& c : cases) {
        platform::DataFolderChoice choice =
            platform::chooseDataFolder(c.commandLine, fakeEnvironment(c.env), c.fallbacks);
        if (c.expected) {
            EXPECT_TRUE(choice.found()) << choice.error;
            // canonical throws for a path that does not exist, so it is called only where a folder
            // is expected. It also resolves links, and the choice must match that resolved form.
            EXPECT_EQ(choice.folder, fs::canonical(dir / c.expected));
        } else {
            EXPECT_FALSE(choice.found()) << choice.folder;
            EXPECT_FALSE(choice.error.empty());
        }
    }
}

TEST(DataFolder, RelativeChoiceBecomesAbsolute) {
    ScratchFolder dir;
    fs::create_directories(dir / "build" / "demo");
    fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so the old one is kept and put back for the
    // tests that follow.
    fs::current_path(dir / "build");
    platform::DataFolderChoice choice =
        platform::chooseDataFolder(fs::path("demo"), fakeEnvironment({}), {});
    // Going back before the check shows that the choice was made absolute during the call; a path
    // left as demo would not equal the full one.
    fs::current_path(previous);
    EXPECT_EQ(choice.folder, fs::canonical(dir / "build" / "demo"));
}

}  // namespace

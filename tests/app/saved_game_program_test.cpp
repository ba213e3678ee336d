// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with saved games: started by the desktop entry a file manager
// uses for a double-clicked ".kva", and played from a drive file through the file
// commands' boxes and dialogs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/file_commands.h"
#include "state/saved_game.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceFile(const std::string& relative) {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    return fs::path(source ? source : ".") / relative;
}

fs::path DemoFolder() {
    const char* binary = std::getenv("KORVA_BINARY_DIR");
    return fs::path(binary ? binary : ".") / "demo";
}

// The value of key in the "[Desktop Entry]" group.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    }
    return {};
}

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the program headless in folder with its own home; answers its exit status and
// the state lines it printed.
int RunProgram(const fs::path& folder, const std::string& command, const std::string& drive,
               std::vector<std::string>& states) {
    std::ofstream(folder / "game.drive") << drive;
    const std::string run = "cd " + Quoted(folder.string()) +
                            " && KORVA_HOME=" + Quoted((folder / "home").string()) + " " + command +
                            " --headless --data " + Quoted(DemoFolder().string()) +
                            " --drive game.drive >out.txt 2>err.txt";
    const int status = std::system(run.c_str());
    std::istringstream lines(readBytes(folder / "out.txt"));
    for (std::string line; std::getline(lines, line);) states.push_back(line);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Holds(const std::string& state, const std::string& part) {
    return state.find(part) != std::string::npos;
}

TEST(DesktopEntryTest, NamesTheSavedGameTypeTheMimePackageDeclares) {
    const std::string entry = readBytes(SourceFile("src/builtin/desktop/korva.desktop"));
    const std::string mime = readBytes(SourceFile("src/builtin/desktop/korva-saved-game.xml"));
    const std::string type = "application/x-korva-saved-game";
    EXPECT_TRUE(Holds(EntryValue(entry, "MimeType"), type + ";"));
    EXPECT_TRUE(Holds(mime, "type=\"" + type + "\""));
    EXPECT_TRUE(Holds(mime, "<glob pattern=\"*.kva\"/>"));
}

TEST(DesktopEntryTest, DoubleClickedSaveIsContinuedAfterTheTitle) {
    ScratchFolder folder;
    SavedGame saved;
    saved.dayIndex = 4;
    saved.characters[2].affection = 20;
    // A name with a blank and a quote, as file managers pass them.
    const fs::path file = folder / "my game's save.kva";
    ASSERT_TRUE(WriteSavedGameFile(file, saved));

    // The entry's command line, with the program as built and the file for its field
    // code; the game then runs headless from a drive file.
    const std::string exec =
        EntryValue(readBytes(SourceFile("src/builtin/desktop/korva.desktop")), "Exec");
    ASSERT_TRUE(exec.starts_with("korva ")) << exec;
    const std::size_t field = exec.find("%f");
    ASSERT_NE(field, std::string::npos) << exec;
    const std::string command = Quoted(KORVA_PROGRAM) + exec.substr(5, field - 5) +
                                Quoted(file.string()) + exec.substr(field + 2);

    std::vector<std::string> states;
    ASSERT_EQ(RunProgram(folder.path(), command,
                         "advance 1000\nclick VIEW 320 240\nadvance 2000\nstate\n", states),
              0)
        << readBytes(folder / "err.txt");
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(Holds(states.back(), "\"dayIndex\":4,")) << states.back();
    EXPECT_TRUE(Holds(states.back(), "\"affection\":[0,0,20,0,")) << states.back();
}

// Day 0 of the demo saved at its start and played through; the next day saved through
// the offer of a new game; then each save opened again.
TEST(DriveFileTest, SavesMadeWithTheFileCommandsRestartTheirDays) {
    std::string day0 = readBytes(SourceFile("tests/drive/day0.drive"));
    const std::string titleClick = "click VIEW 320 240\nadvance 3000\n";
    const std::size_t afterClick = day0.find(titleClick);
    ASSERT_NE(afterClick, std::string::npos);
    day0.insert(afterClick + titleClick.size(), "file day0.kva\nkey Ctrl+S\n");
    const std::string drive = day0 +
                              "answer yes\nfile day1.kva\nkey Alt+F\nkey N\nadvance 3000\nstate\n"
                              "file day1.kva\nkey Ctrl+O\nadvance 3000\nstate\n"
                              "file day0.kva\nkey Ctrl+O\nadvance 3000\nstate\n";

    ScratchFolder folder;
    std::vector<std::string> states;
    ASSERT_EQ(RunProgram(folder.path(), Quoted(KORVA_PROGRAM), drive, states), 0)
        << readBytes(folder / "err.txt");
    ASSERT_GE(states.size(), 4u);
    const std::string& played = states[states.size() - 4];
    const std::string& newGame = states[states.size() - 3];
    const std::string& openedDay1 = states[states.size() - 2];
    const std::string& openedDay0 = states.back();
    const std::string noAffection = "\"affection\":[0,0,0,0,0,0,0,0,0,0,0,0]";

    ASSERT_TRUE(Holds(played, "\"dayIndex\":1,")) << played;
    EXPECT_TRUE(Holds(newGame, "\"dayIndex\":0,") && Holds(newGame, noAffection)) << newGame;
    EXPECT_TRUE(Holds(newGame, "\"messageBox\":\"データを保存していません。\\n保存しますか？\""))
        << newGame;
    EXPECT_TRUE(Holds(openedDay1, "\"dayIndex\":1,\"timeSlot\":0,\"hasDayEvent\":0,\"phase\":11"))
        << openedDay1;
    EXPECT_TRUE(Holds(openedDay1, "\"affection\":[5,5,0,0,0,0,0,5,0,0,0,0]")) << openedDay1;
    EXPECT_TRUE(Holds(openedDay0, "\"dayIndex\":0,") && Holds(openedDay0, noAffection))
        << openedDay0;
    EXPECT_TRUE(Holds(openedDay0, "\"endingCharacter\":-1,\"endingKind\":0")) << openedDay0;
}

}  // namespace

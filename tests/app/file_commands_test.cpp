// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands played on the demo as a player would: shortcuts and the file menu,
// the boxes answered and the dialogs given a path.

#include "app/file_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/sys/settings.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "script/game_messages.h"
#include "state/pict_doc.h"
#include "state/saved_game.h"
#include "support/day_state_for_tests.h"
#include "support/scratch_folder.h"
#include "view/day_flow.h"
#include "view/pict_view.h"

namespace {

namespace fs = std::filesystem;
using platform::MessageBoxAnswer;

constexpr const char* kCannotOpen = "オープンできませんでした。";
constexpr const char* kNotASavedGame = "コルヴァのデータでは、ありません。";
constexpr const char* kDamaged = "コルヴァのデータが壊れています。";
constexpr const char* kSaveFirst = "データを保存していません。\n保存しますか？";

// The play's numbers a saved game restores, to compare games with.
struct Play {
    int dayIndex;
    std::vector<int> affection;
    bool modified;
    bool operator==(const Play&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Play& play) {
    out << "day " << play.dayIndex << (play.modified ? " modified" : "") << " affection";
    for (int a : play.affection) out << ' ' << a;
    return out;
}

class FileCommandsTest : public ::testing::Test {
  protected:
    using Setup = harness::GameHarness::Options (*)(const ScratchFolder& folder);
    // setup gives the game's options; the folder exists by then.
    explicit FileCommandsTest(Setup setup = nullptr)
        : game(setup ? setup(folder) : harness::GameHarness::Options{}) {}

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.startError();
        game.advance(1000);
    }

    void ClickTitle() {
        ASSERT_TRUE(game.click("VIEW", {320, 240}));
        game.advance(2000);
    }

    // The day ends as the evening card ends it, and the next day begins.
    void EndDay() {
        game.view().PostToView(WM_END_OF_DAY);
        game.advance(5000);
    }

    Play Now() {
        const CPictDoc& doc = game.document();
        Play play{doc.dayIndex, {}, doc.IsModified()};
        for (const CharacterRecord& record : doc.characters)
            play.affection.push_back(record.affection);
        return play;
    }

    std::string LastBox() { return game.state().lastMessageBox; }

    void Drop(const fs::path& file) {
        const platform::Rect view = game.window("VIEW")->frame;
        game.host().dropFiles({view.x + 100, view.y + 100}, {file.string()});
        game.advance(1000);
    }

    // The three ways a player replaces the running game; Open and Drop take `file`
    // (Open through its dialog, which takes the next file chosen).
    enum class Command { Open, NewGame, Drop };
    void Replace(Command command, const fs::path& file) {
        switch (command) {
            case Command::Open:
                ASSERT_TRUE(game.key("Ctrl+O"));
                break;
            case Command::NewGame:
                ASSERT_TRUE(game.key("Alt+F"));
                ASSERT_TRUE(game.key("N"));
                break;
            case Command::Drop:
                Drop(file);
                break;
        }
        game.advance(2000);
    }

    // A damaged copy of a save: cut short.
    fs::path CutCopy(const fs::path& save, std::size_t length) {
        return folder.write("cut.kva", readBytes(save).substr(0, length));
    }

    ScratchFolder folder;
    harness::GameHarness game;
};

TEST_F(FileCommandsTest, SavedDayIsPlayedAgainAfterTheGameMovedOn) {
    ClickTitle();
    const fs::path day0 = folder / "first.kva";
    game.chooseNextFile(day0);
    ASSERT_TRUE(game.key("Ctrl+S"));
    ASSERT_TRUE(fs::exists(day0));
    EXPECT_EQ(game.app().record.lastFile, day0.string());
    EXPECT_EQ(game.app().Settings().text("File", "SaveDir"), folder.path().string() + "/");

    // Two days on, with affection won on the way.
    game.document().characters[3].affection = 40;
    EndDay();
    EndDay();
    const Play later = Now();
    ASSERT_EQ(later.dayIndex, 2);
    ASSERT_TRUE(later.modified);
    const fs::path day2 = folder / "second.kva";
    game.chooseNextFile(day2);
    ASSERT_TRUE(game.key("Ctrl+S"));
    EXPECT_FALSE(game.document().IsModified());

    // Back to day 0: the offer to save is declined.
    EndDay();
    game.answerNextMessageBox(MessageBoxAnswer::No);
    game.chooseNextFile(day0);
    ASSERT_TRUE(game.key("Ctrl+O"));
    EXPECT_EQ(LastBox(), kSaveFirst);
    EXPECT_EQ(Now(), (Play{0, std::vector<int>(kCharacterCount, 0), false}));
    const drive::DriveSnapshot restarted = game.state();
    EXPECT_EQ(restarted.game.endingCharacter, -1);
    EXPECT_EQ(restarted.game.endingKind, 0);
    EXPECT_EQ(restarted.game.timeSlot, 0);
    // The day has begun again: its morning card comes once the morning has dissolved in.
    EXPECT_EQ(restarted.game.phase, static_cast<int>(DayPhase::DayStart));
    game.advance(2000);
    EXPECT_TRUE(game.window("ANOUNCE")->visible);
    EXPECT_EQ(restarted.view.fileBusy, 0);

    game.chooseNextFile(day2);
    ASSERT_TRUE(game.key("Ctrl+O"));
    EXPECT_EQ(Now(), (Play{2, later.affection, false}));
    EXPECT_EQ(game.app().record.lastFile, day2.string());
}

TEST_F(FileCommandsTest, SaveDialogProposesTheDayInTheSavesFolder) {
    ClickTitle();
    int busyWhileAsked = -1;
    // Enter takes the name the dialog proposes.
    // A second command posted meanwhile must open nothing inside the first: a wait
    // inside its wait would take the next step.
    auto nested = std::make_shared<platform::Window*>(nullptr);
    game.host().whenWaiting([&](platform::HeadlessHost& host) {
        busyWhileAsked = game.view().FileBusy() ? 1 : 0;
        host.whenWaiting(
            [nested](platform::HeadlessHost& inner) { *nested = inner.desktop().modalWindow(); });
        game.app().FileCommands()->OnCommand(kOpenCommand);
        host.pressKey(platform::Key::Enter);
    });
    ASSERT_TRUE(game.key("Ctrl+S"));
    EXPECT_EQ(busyWhileAsked, 1);
    EXPECT_EQ(*nested, nullptr);
    EXPECT_FALSE(game.view().FileBusy());
    const fs::path proposed = game.home() / "saves" / "VASK0519.kva";
    ASSERT_TRUE(fs::exists(proposed));
    SavedGame saved;
    EXPECT_EQ(SavedGame::Decode(readBytes(proposed), saved), SavedGame::Verdict::Ok);
}

TEST_F(FileCommandsTest, NewGameWithCancelChangesNothingAndWithNoStartsDayZero) {
    ClickTitle();
    game.document().characters[1].affection = 15;
    EndDay();
    const Play before = Now();
    const std::string lastFile = game.app().record.lastFile = "/somewhere/kept.kva";

    game.answerNextMessageBox(MessageBoxAnswer::Cancel);
    ASSERT_TRUE(game.key("Alt+F"));
    ASSERT_TRUE(game.key("N"));
    EXPECT_EQ(LastBox(), kSaveFirst);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(game.app().record.lastFile, lastFile);

    game.answerNextMessageBox(MessageBoxAnswer::No);
    ASSERT_TRUE(game.key("Alt+F"));
    ASSERT_TRUE(game.key("N"));
    game.advance(2000);
    EXPECT_EQ(Now(), (Play{0, std::vector<int>(kCharacterCount, 0), false}));
    EXPECT_EQ(game.app().record.lastFile, "");
    EXPECT_FALSE(game.view().TitleShown());
}

TEST_F(FileCommandsTest, DroppedSaveIsLoadedAndOtherFilesLeaveTheGameAsItWas) {
    ClickTitle();
    EndDay();
    const fs::path save = folder / "dropped.kva";
    ASSERT_TRUE(game.app().FileCommands()->SaveGame(save));
    EndDay();
    EndDay();
    game.document().characters[0].affection = 10;
    const Play playing = Now();

    std::string notASave = readBytes(save);
    notASave[2] = '\x12';
    std::string tooLong = readBytes(save) + "x";
    const struct {
        fs::path file;
        const char* message;
    } refused[] = {
        {folder.write("other.kva", notASave), kNotASavedGame},
        {CutCopy(save, 500), kDamaged},
        {folder.write("long.kva", tooLong), kDamaged},
        {folder.write("empty.kva", ""), kNotASavedGame},
        {folder.write("start.kva", "\x97\x06"), kNotASavedGame},
        {folder.write("signature.kva", readBytes(save).substr(0, 3)), kDamaged},
    };
    for (const auto& file : refused) {
        // Not saved first, and the refusal read.
        game.answerNextMessageBox(MessageBoxAnswer::No);
        game.answerNextMessageBox(MessageBoxAnswer::Ok);
        Drop(file.file);
        EXPECT_EQ(LastBox(), file.message) << file.file;
        EXPECT_EQ(Now(), playing) << file.file;
    }
    // Nothing there: silently nothing.
    game.answerNextMessageBox(MessageBoxAnswer::No);
    Drop(folder / "missing.kva");
    EXPECT_EQ(LastBox(), kSaveFirst);
    EXPECT_EQ(Now(), playing);

    // Dropped on the wallpaper beside the game window, it goes to the game all the same.
    game.answerNextMessageBox(MessageBoxAnswer::No);
    const platform::Size desktop = game.host().desktop().size();
    game.host().dropFiles({desktop.width - 4, desktop.height - 4}, {save.string()});
    game.advance(1000);
    EXPECT_EQ(Now(), (Play{1, std::vector<int>(kCharacterCount, 0), false}));
}

TEST_F(FileCommandsTest, YesWithACancelledOrFailedSaveStopsOpenNewGameAndADrop) {
    ClickTitle();
    EndDay();
    const fs::path save = folder / "other.kva";
    ASSERT_TRUE(game.app().FileCommands()->SaveGame(save));
    EndDay();
    game.document().characters[3].affection = 25;
    const Play playing = Now();
    ASSERT_TRUE(playing.modified);

    const struct {
        const char* what;
        Command command;
        bool saveFails;  // else the save dialog is backed out of
        const char* lastBox;
    } cases[] = {
        {"open, failed save", Command::Open, true, kCannotOpen},
        {"new game, failed save", Command::NewGame, true, kCannotOpen},
        {"new game, cancelled save", Command::NewGame, false, kSaveFirst},
        {"drop, failed save", Command::Drop, true, kCannotOpen},
        {"drop, cancelled save", Command::Drop, false, kSaveFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.answerNextMessageBox(MessageBoxAnswer::Yes);
        if (c.saveFails) game.chooseNextFile(folder / "gone" / "saved.kva");
        // Were the command to go on, the open dialog would take the other game.
        if (c.command == Command::Open) game.chooseNextFile(save);
        Replace(c.command, save);
        EXPECT_EQ(LastBox(), c.lastBox);
        EXPECT_EQ(Now(), playing);
    }
}

TEST_F(FileCommandsTest, ANewGameOrALoadedOneForgetsThatTheMonologuesStartedSomething) {
    ClickTitle();
    const fs::path save = folder / "paused.kva";
    ASSERT_TRUE(game.app().FileCommands()->SaveGame(save));
    DayFlow& flow = *game.view().Flow();
    for (const Command command : {Command::NewGame, Command::Open, Command::Drop}) {
        SCOPED_TRACE(static_cast<int>(command));
        DayStateForTests::SetPauseFlag(flow);
        game.document().SetModifiedFlag(false);
        if (command == Command::Open) game.chooseNextFile(save);
        Replace(command, save);
        EXPECT_FALSE(flow.PauseFlag());
    }
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    ClickTitle();
    const fs::path save = folder / "kept.kva";
    ASSERT_TRUE(game.app().FileCommands()->SaveGame(save));
    const std::string old = readBytes(save);
    EndDay();

    // A folder that is not there: the dialog takes the name, the write fails.
    game.chooseNextFile(folder / "gone" / "new.kva");
    ASSERT_TRUE(game.key("Ctrl+S"));
    EXPECT_EQ(LastBox(), kCannotOpen);
    EXPECT_TRUE(game.document().IsModified());
    EXPECT_EQ(readBytes(save), old);
    EXPECT_EQ(game.app().record.lastFile, save.string());
}

// The box keeps the game's own words; the reason of each failure goes to the log.
TEST_F(FileCommandsTest, AFailedSaveLogsItsReason) {
    ClickTitle();
    fs::create_directory(folder / "a-folder.kva");
    fs::create_directory(folder / "read-only");
    fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        fs::path path;
        const char* reason;
        bool unprivileged;  // folder permissions do not bind root
    } cases[] = {
        {folder / "gone" / "saved.kva", "No such file or directory", false},
        {folder / "a-folder.kva", "Is a directory", false},
        {folder / "read-only" / "saved.kva", "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.unprivileged && ::geteuid() == 0) continue;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(game.app().FileCommands()->SaveGame(c.path));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LastBox(), kCannotOpen);
        EXPECT_NE(log.find("\"" + c.path.string() + "\""), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
    fs::permissions(folder / "read-only", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder / "read-only"));
}

TEST_F(FileCommandsTest, ClosingAModifiedGameOffersToSaveIt) {
    ClickTitle();
    game.document().characters[6].affection = 30;
    EndDay();
    ASSERT_TRUE(game.document().IsModified());

    // The save asked for fails: the game stays open so that nothing is lost.
    game.answerNextMessageBox(MessageBoxAnswer::Yes);
    game.chooseNextFile(folder / "gone" / "closing.kva");
    game.host().requestQuit();
    EXPECT_EQ(LastBox(), kCannotOpen);
    EXPECT_FALSE(game.host().loop().quitRequested());

    const fs::path save = folder / "closing.kva";
    game.answerNextMessageBox(MessageBoxAnswer::Yes);
    game.chooseNextFile(save);
    game.host().requestQuit();
    EXPECT_EQ(LastBox(), kSaveFirst);
    EXPECT_TRUE(game.host().loop().quitRequested());
    SavedGame saved;
    ASSERT_EQ(SavedGame::Decode(readBytes(save), saved), SavedGame::Verdict::Ok);
    EXPECT_EQ(saved.dayIndex, 1);
    EXPECT_EQ(saved.characters[6].affection, 30);
}

// The window manager's close while a dialog waits ends the dialog; the close then goes
// on as the exit does, with the offer to save the play.
TEST_F(FileCommandsTest, TheWindowManagersCloseEndsADialogAndStillOffersToSave) {
    ClickTitle();
    EndDay();
    ASSERT_TRUE(game.document().IsModified());
    bool settingsWaited = false;
    std::string offer;
    game.host().whenWaiting([&](platform::HeadlessHost& host) {
        settingsWaited = host.desktop().modalWindow() != nullptr &&
                         !dynamic_cast<platform::MessageBox*>(host.desktop().modalWindow());
        host.requestQuit();
    });
    game.host().whenWaiting([&](platform::HeadlessHost& host) {
        if (auto* box = dynamic_cast<platform::MessageBox*>(host.desktop().modalWindow())) {
            offer = platform::cp932ToUtf8(box->text());
            box->choose(MessageBoxAnswer::No);
        }
    });
    ASSERT_TRUE(game.key("F2"));
    EXPECT_TRUE(settingsWaited);
    EXPECT_EQ(offer, kSaveFirst);
    EXPECT_TRUE(game.host().loop().quitRequested());
}

// A save named on the command line, as a file manager starts the game with it.
class CommandLineSaveTest : public FileCommandsTest {
  protected:
    CommandLineSaveTest() : FileCommandsTest(NamedSave) {}

    static harness::GameHarness::Options NamedSave(const ScratchFolder& folder) {
        SavedGame saved;
        saved.dayIndex = 4;
        saved.characters[2].affection = 20;
        saved.characters[2].dayTexts[3] = "diary";
        const fs::path file = folder / "named.kva";
        WriteSavedGameFile(file, saved);
        harness::GameHarness::Options options;
        options.operands = {file.string()};
        return options;
    }
};

TEST_F(CommandLineSaveTest, TitleClickContinuesTheNamedGame) {
    ClickTitle();
    EXPECT_EQ(game.document().dayIndex, 4);
    EXPECT_EQ(game.document().characters[2].affection, 20);
    EXPECT_EQ(game.document().characters[2].dayTexts[3], "diary");
    EXPECT_EQ(game.app().record.lastFile, (folder / "named.kva").string());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/write_result.h"
#include "platform/ui/widgets/file_dialog.h"
#include "platform/ui/widgets/menu.h"
#include "platform/ui/widgets/message_box.h"

class CPictDoc;
class CPictView;
class MessageReporter;
class SavedGame;
struct MachineRecord;

namespace platform {
class Desktop;
class Settings;
class Window;
}  // namespace platform

// The commands of the game window's file menu.
enum FileCommand : platform::CommandId {
    kNewGameCommand = 32777,
    kOpenCommand = 57601,
    kSaveCommand = 57603,
    kExitCommand = 57665,
};

// Replaces the file at path with the game in one step: at every instant the file holds
// the old save or the new one, whole. A failure, with the step and its reason, leaves
// the old file as it was.
platform::WriteResult WriteSavedGameFile(const std::filesystem::path& path, const SavedGame& game);
// The bytes of a file to decode, or nothing when it cannot be read, with errorNumber
// (when given) saying why: errno, or 0 for anything but a regular file (a FIFO is never
// waited on). Reading stops one byte past the largest saved game, so a longer file is
// refused without reading it all.
std::optional<std::string> ReadSavedGameFile(const std::filesystem::path& path,
                                             int* errorNumber = nullptr);

// The folder the player last saved in or opened from, as the settings keep it; empty
// when none is kept.
std::filesystem::path StoredSaveFolder(const platform::Settings& settings);

// What the file commands work on; everything here outlives them.
struct FileCommandLinks {
    platform::Desktop& desktop;
    platform::Window& owner;  // boxes and dialogs stand above it
    CPictDoc& doc;
    CPictView& view;
    platform::Settings& settings;
    MachineRecord& record;  // the last file and the music mode
    // Rewrites the machine file after every save and load, saying so when it cannot.
    std::function<void()> storeMachineFile;
    std::filesystem::path defaultSaveFolder;  // made when first needed
    MessageReporter& reporter;                // failures
};

// Saved games as the player handles them: open, save, a new game, a file dropped on
// the game, and the offer to save a modified game before any of them or before the
// game closes. Each command holds a CPictView::FileBusyGuard for its whole length, so the
// view's timers stand still while its boxes and dialogs wait.
//
// A save replaces the old file in one step, so a crash or a full disk leaves the old
// save or the new one, never half of either. A load reads and checks the whole file
// before it touches the game; a file that fails leaves the running game as it was.
// When the player asks for a save first and it does not happen (the dialog cancelled,
// the disk full), the command that asked stops rather than drop the unsaved play.
class CFileCommands {
  public:
    explicit CFileCommands(const FileCommandLinks& links);
    CFileCommands(const CFileCommands&) = delete;
    CFileCommands& operator=(const CFileCommands&) = delete;

    // The file menu's commands and accelerators; answers false for any other command.
    bool OnCommand(platform::CommandId command);
    void Open();
    void Save();
    void NewGame();
    // Back to the title screen, once a modified game was offered for saving.
    void ReturnToTitle();
    // The first of the files dropped on the game window.
    void OpenDropped(const std::vector<std::string>& paths);
    // Before the game closes: offers to save a modified game. False keeps the game
    // open because the save the player asked for did not happen.
    bool SaveModified();

    // What LoadGame says of a file that is not there.
    enum class MissingFile { Silent, Report };

    // The saved-game file itself. SaveGame reports a failure to the player in the
    // game's own words and its reason (a full disk, a read-only folder, no permission)
    // on standard error. LoadGame reports a file that cannot be read (not a regular
    // file, no permission), is not a saved game or is damaged, and a missing one only
    // when asked to.
    bool SaveGame(const std::filesystem::path& path);
    bool LoadGame(const std::filesystem::path& path, MissingFile missing = MissingFile::Silent);
    // After a load: the running day ends and the loaded one starts from its beginning.
    void RestartLoadedDay();
    // A save written anywhere comes back as the File menu's saves do: the last game the
    // title continues, the machine file rewritten.
    void Remember(const std::filesystem::path& path);
    // While `held` says so (a play being replayed), saves succeed without writing
    // again; `written` is told of each save written.
    void SetSaveHooks(std::function<bool()> held, std::function<void()> written) {
        writesHeld_ = std::move(held);
        written_ = std::move(written);
    }

  private:
    enum class Offer { GoOn, Stop };

    Offer OfferToSave(platform::MessageBoxButtons buttons);
    bool SaveDialog();
    std::optional<std::filesystem::path> ChooseFile(platform::FileDialogMode mode);
    std::filesystem::path StartFolder();

    FileCommandLinks links_;
    std::function<bool()> writesHeld_;
    std::function<void()> written_;
};

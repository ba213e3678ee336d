// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include <cerrno>
#include <iostream>
#include <system_error>

#include "app/machine_file.h"
#include "app/player_file_messages.h"
#include "builtin/texts.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/regular_file.h"
#include "platform/sys/settings.h"
#include "platform/ui/desktop.h"
#include "resources/message_reporter.h"
#include "script/game_messages.h"
#include "state/pict_doc.h"
#include "state/saved_game.h"
#include "view/pict_view.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSavedGameExtension = ".kva";

// `StoredSaveFolder` reads this section and entry and `ChooseFile` writes them; renaming either
// loses the folder stored by earlier runs.
constexpr std::string_view kFileSection = "File";
constexpr std::string_view kSaveFolderEntry = "SaveDir";

}  // namespace

platform::WriteResult WriteSavedGameFile(const fs::path& path, const SavedGame& game) {
    return platform::replaceFile(path, game.Encode());
}

std::optional<std::string> ReadSavedGameFile(const fs::path& path, int* errorNumber) {
    const auto fail = [errorNumber] {
        // errno is read before the file object goes out of scope, so closing the file cannot
        // change the reason first.
        if (errorNumber) *errorNumber = errno;
        return std::nullopt;
    };
    const std::optional<platform::RegularFile> file = platform::RegularFile::open(path);
    if (!file) return fail();
    // One byte more than the longest saved game: a file that is too long arrives with kLongestFile
    // + 1 bytes instead of being cut to a length that could pass, and no more than that is read.
    std::string bytes(SavedGame::kLongestFile + 1, '\0');
    const std::optional<std::size_t> got = file->readAt(bytes.data(), bytes.size(), 0);
    if (!got) return fail();
    bytes.resize(*got);
    return bytes;
}

fs::path StoredSaveFolder(const platform::Settings& settings) {
    return fs::path(settings.text(kFileSection, kSaveFolderEntry));
}

CFileCommands::CFileCommands(const FileCommandLinks& links) : links_(links) {}

bool CFileCommands::OnCommand(platform::CommandId command) {
    // A command posted while another one waits (a second shortcut pressed at once)
    // would open its dialog inside the first one's.
    const bool known =
        command == kNewGameCommand || command == kOpenCommand || command == kSaveCommand;
    if (!known) return false;
    // A known command that comes while a dialog is open counts as handled and is dropped, not kept
    // for later.
    if (links_.view.FileBusy()) return true;
    switch (command) {
        case kNewGameCommand:
            NewGame();
            break;
        case kOpenCommand:
            Open();
            break;
        case kSaveCommand:
            Save();
            break;
    }
    return true;
}

// Declining to save goes on to the file dialog. A cancelled dialog or a failed load leaves the
// running game as it was, because the day restarts only after `LoadGame` succeeds.
void CFileCommands::Open() {
    // The guard lasts to the end of the function, so it covers the question, the file dialog and
    // the restart alike.
    const CPictView::FileBusyGuard busy(links_.view);
    if (links_.doc.IsModified() && OfferToSave(platform::MessageBoxButtons::YesNo) == Offer::Stop)
        return;
    const std::optional<fs::path> path = ChooseFile(platform::FileDialogMode::Open);
    if (path && LoadGame(*path)) RestartLoadedDay();
}

void CFileCommands::Save() {
    const CPictView::FileBusyGuard busy(links_.view);
    SaveDialog();
}

void CFileCommands::OpenDropped(const std::vector<std::string>& paths) {
    if (paths.empty() || links_.view.FileBusy()) return;
    const CPictView::FileBusyGuard busy(links_.view);
    if (links_.doc.IsModified() && OfferToSave(platform::MessageBoxButtons::YesNo) == Offer::Stop)
        return;
    // Only the first of several dropped files is loaded.
    if (LoadGame(paths.front())) RestartLoadedDay();
}

void CFileCommands::NewGame() {
    const CPictView::FileBusyGuard busy(links_.view);
    // The question comes before anything is changed, so Cancel, or a save that does not come
    // about, leaves the running game untouched.
    if (links_.doc.IsModified() &&
        OfferToSave(platform::MessageBoxButtons::YesNoCancel) == Offer::Stop)
        return;
    // The new game has no file yet, so the record must not go on naming the old one. The change is
    // made in memory; this function does not store the machine file.
    links_.record.lastFile.clear();
    links_.doc.SetModifiedFlag(false);
    links_.view.StopMusic();
    links_.view.ResetScene();
    links_.doc.NewGame();
    if (DayFlow* flow = links_.view.Flow()) flow->ClearPauseFlag();
    links_.view.PostToView(WM_ADVANCE_FLOW);
}

void CFileCommands::ReturnToTitle() {
    // This entry point checks for a running dialog itself, whereas `NewGame`, `Open` and `Save`
    // rely on the check in `OnCommand`.
    if (links_.view.FileBusy()) return;
    const CPictView::FileBusyGuard busy(links_.view);
    if (links_.doc.IsModified() &&
        OfferToSave(platform::MessageBoxButtons::YesNoCancel) == Offer::Stop)
        return;
    links_.view.ReturnToTitle();
}

// True means that the caller may go on: nothing was modified, the game was saved, or the player
// declined. False comes when a save was wanted but its dialog was cancelled or the write failed.
bool CFileCommands::SaveModified() {
    if (!links_.doc.IsModified()) return true;
    const CPictView::FileBusyGuard busy(links_.view);
    return OfferToSave(platform::MessageBoxButtons::YesNo) == Offer::GoOn;
}

CFileCommands::Offer CFileCommands::OfferToSave(platform::MessageBoxButtons buttons) {
    switch (platform::MessageBox::ask(links_.desktop, texts::kApplicationTitle, texts::kSaveFirst,
                                      buttons, &links_.owner)) {
        case platform::MessageBoxAnswer::Yes:
            // Yes followed by a cancelled file dialog or a failed write stops the whole action;
            // otherwise the game the player wanted to keep would be discarded.
            return SaveDialog() ? Offer::GoOn : Offer::Stop;
        case platform::MessageBoxAnswer::Cancel:
            return Offer::Stop;
        default:
            return Offer::GoOn;
    }
}

bool CFileCommands::SaveDialog() {
    const std::optional<fs::path> path = ChooseFile(platform::FileDialogMode::Save);
    return path && SaveGame(*path);
}

std::optional<fs::path> CFileCommands::ChooseFile(platform::FileDialogMode mode) {
    platform::FileDialogOptions options;
    options.mode = mode;
    options.folder = StartFolder();
    options.filterLabel = std::string(texts::kSavedGameFilter);
    options.extensions = {kSavedGameExtension};
    if (mode == platform::FileDialogMode::Save) {
        options.proposedName = ProposedSaveName(links_.doc.dayIndex);
        // Skips the dot: the filter takes ".kva", the default extension "kva".
        options.defaultExtension = std::string(kSavedGameExtension + 1);
        // A mid-day save is the game menu's; the file holds the day as it began.
        options.note =
            "保存されるのはその日の始まりです。\n"
            "途中から続けるには、ゲームメニューのセーブを使ってください。";
    }
    platform::FileDialog dialog(links_.desktop, std::move(options), &links_.owner);
    std::optional<fs::path> path = dialog.run();
    if (path) {
        // Joining an empty name adds a trailing separator, so "/games/a.kva" stores "/games/". The
        // folder is remembered as soon as a file is chosen, even if saving or loading it then
        // fails.
        links_.settings.setText(kFileSection, kSaveFolderEntry,
                                (path->parent_path() / "").string());
    }
    return path;
}

fs::path CFileCommands::StartFolder() {
    std::error_code error;
    const fs::path stored = StoredSaveFolder(links_.settings);
    // The error_code overload turns a folder that cannot be examined into false instead of an
    // exception.
    if (!stored.empty() && fs::is_directory(stored, error)) return stored;
    // A folder that has gone since gives way to the default one, as an empty entry does.
    fs::create_directories(links_.defaultSaveFolder, error);
    // Returned even when it could not be created, since the error is not looked at.
    return links_.defaultSaveFolder;
}

bool CFileCommands::SaveGame(const fs::path& path) {
    // While writes are held, no file is written, yet the save counts as done: the modified flag is
    // cleared and the path remembered, but `written_` is not called.
    const bool held = writesHeld_ && writesHeld_();
    if (const platform::WriteResult written =
            held ? platform::WriteResult::done()
                 : WriteSavedGameFile(path, SavedGame::FromDocument(links_.doc));
        !written) {
        // The player's box keeps the game's own short text; the reason goes to the log.
        std::cerr << "korva: cannot save the game \"" << path.string() << "\": " << written.text()
                  << '\n';
        links_.reporter.Report(texts::kCannotOpen);
        return false;
    }
    // Cleared only after the write succeeded, so that after a failure the game still counts as
    // modified and the player is asked again.
    links_.doc.SetModifiedFlag(false);
    Remember(path);
    if (!held && written_) written_();
    return true;
}

bool CFileCommands::LoadGame(const fs::path& path, MissingFile missing) {
    int why = 0;
    const std::optional<std::string> bytes = ReadSavedGameFile(path, &why);
    if (!bytes) {
        // Unless missing files are to be reported, a file that does not exist, or whose path leads
        // through something that is no folder, fails silently. Other errors, such as a denied
        // permission, are reported either way.
        if (missing == MissingFile::Report || (why != ENOENT && why != ENOTDIR))
            links_.reporter.Report(SavedGameUnreadableMessage(path, why));
        return false;
    }
    // Decoded into a local object first, so a file with a wrong signature or damage never touches
    // the document.
    SavedGame game;
    switch (SavedGame::Decode(*bytes, game)) {
        case SavedGame::Verdict::WrongSignature:
            links_.reporter.Report(texts::kNotASavedGame);
            return false;
        case SavedGame::Verdict::Damaged:
            links_.reporter.Report(texts::kSavedGameDamaged);
            return false;
        case SavedGame::Verdict::Ok:
            break;
    }
    game.ApplyTo(links_.doc);
    Remember(path);
    return true;
}

void CFileCommands::Remember(const fs::path& path) {
    std::error_code error;
    // Absolute, so that the next run finds the game from wherever it starts.
    const fs::path full = fs::absolute(path, error);
    // Normalizing removes "." and ".." by text alone: "saves/../a.kva" started from "/home"
    // becomes "/home/a.kva". If no absolute path can be made, the path is kept as given.
    const std::string lastFile = (error ? path : full.lexically_normal()).string();
    // A line break would split the machine file's line: such a game is not continued
    // at the next start, and the pictures seen are still kept.
    if (lastFile.find_first_of("\r\n") == std::string::npos) links_.record.lastFile = lastFile;
    // Without a sound player, the record keeps the music mode it had.
    if (const CSoundPlayer* sound = links_.view.Sound())
        links_.record.bgmMode = sound->ChosenMode();
    if (links_.storeMachineFile) links_.storeMachineFile();
}

// Runs after `LoadGame` has put the saved state into the document: it stops what the view still
// plays and shows from the old game, then starts the loaded day from its beginning.
void CFileCommands::RestartLoadedDay() {
    links_.view.StopMusic();
    links_.view.ResetScene();
    // The evening announcement of the loaded day must not be left out for a monologue
    // of the day that was running.
    if (DayFlow* flow = links_.view.Flow()) {
        flow->RestartDay();
        flow->ClearPauseFlag();
    }
    links_.view.PostToView(WM_ADVANCE_FLOW);
    // An ending reached or asked for in the game before must not carry over into the loaded one.
    links_.doc.endingCharacter = -1;
    links_.doc.endingKind = 0;
}

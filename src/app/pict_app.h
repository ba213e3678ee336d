// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/archive_set.h"
#include "app/file_commands.h"
#include "app/frame_menus.h"
#include "app/machine_file.h"
#include "app/slot_commands.h"
#include "app/startup_logo.h"
#include "platform/gfx/text_renderer.h"
#include "platform/sys/instance_lock.h"
#include "platform/sys/settings.h"
#include "platform/sys/user_paths.h"
#include "player/player_comforts.h"
#include "resources/message_reporter.h"
#include "resources/name_table.h"
#include "resources/picture_cache.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"
#include "view/view_application.h"

namespace platform {
class Desktop;
class MediaDevice;
class PlayJournal;
}  // namespace platform

class CMainFrame;
class CPictFrame;
class CSavesAnywhere;

// How a start without a usable machine file registers the player.
enum class FirstRun {
    // The first-run notice and the name entry, as a new player sees them.
    AskThePlayer,
    // The data set's default names, without a word: scripted runs that start from an
    // empty home and want to go straight to the title.
    DefaultNames,
};

// How the game is started: where its data and the user's files are, the operands of
// the command line (a saved game), where failures are shown, how a first run registers
// the player and whether the start-up logo shows.
struct StartOptions {
    std::filesystem::path dataFolder;
    platform::UserPaths userPaths;
    std::vector<std::string> operands;
    // Null shows every failure in a message box on the desktop.
    MessageReporter* reporter = nullptr;
    FirstRun firstRun = FirstRun::AskThePlayer;
    bool startupLogo = true;
    // Memory for the archive pictures kept to be shown again: none in play, where the
    // memory counts; the route coverage's plays keep some, where the time does.
    std::size_t pictureCacheBytes = 0;
    // The fonts to draw with, with the glyphs they have drawn; null: the game's own.
    // The route coverage's plays share one, so each glyph is rendered once.
    platform::TextRenderer* text = nullptr;
    // The journal of the loop's wakes that saves made at any moment keep; null runs
    // the game without them.
    platform::PlayJournal* journal = nullptr;
};

// The application object: everything that lives for the whole run and belongs to no
// one game — the instance lock, the archives, the machine record, the settings, the
// frames and the game document with its view.
class CPictApp final : public ViewApplication, public OptionCommands, private MessageReporter {
  public:
    enum class Start { Running, AlreadyRunning };

    // Music and voices play on sound, which outlives the application.
    CPictApp(platform::Desktop& desktop, platform::MediaDevice& sound, StartOptions options);
    ~CPictApp() override;
    CPictApp(const CPictApp&) = delete;
    CPictApp& operator=(const CPictApp&) = delete;

    // Brings the game up to its title screen.
    Start InitInstance();
    // Lets the view store what it keeps, writes the settings and drops the lock.
    void ExitInstance();
    // Writes the machine file, the settings and the lines read; the folders that refuse
    // them are named to the player with the reasons in one message, and the files
    // already there stay whole. Runs when the main frame closes, while a message box can
    // still be shown.
    bool SavePlayerFiles();

    // ViewApplication
    bool ReadMachineFile() override;
    platform::WriteResult WriteMachineFile() override;
    int BgmMode() const override { return record.bgmMode; }
    void SetBgmMode(int mode) override { record.bgmMode = mode; }
    const std::string& LastFile() const override { return record.lastFile; }
    const std::string& GivenName() const override { return record.givenName; }
    bool LoadGame(const std::string& path) override;
    void UpdateMainWindow() override;

    // MachineRecords
    const std::string& Surname() const override { return record.surname; }
    void MarkFirstSeriesSeen(int character, int picture) override;
    void MarkSecondSeriesSeen(int character, int picture) override;

    platform::Desktop& desktop() const { return desktop_; }
    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    CPictFrame* PictFrame() const { return pictFrame_.get(); }
    CPictView* View() const { return view_.get(); }
    // Open, save, new game, dropped files and the save offer; null before start-up.
    CFileCommands* FileCommands() const { return fileCommands_.get(); }
    // The game menu's slot panel and the autosave; null before start-up.
    CSlotCommands* SlotCommands() const { return slotCommands_.get(); }
    // The saves the slot panel and the autosave go through (null: none, and the
    // menu's entries stay greyed); they must outlive the application or be taken back.
    void SetPlaySaves(PlaySaves* saves);
    // Saves made at any moment, quick save and load, the way back; null without a journal.
    CSavesAnywhere* Saves() const { return saves_.get(); }
    // The start-up logo once it has been shown (hidden again after its time), else null.
    CStartupLogoWnd* StartupLogo() const { return logo_.get(); }
    CPictDoc& Document() { return document_; }
    platform::Settings& Settings() { return settings_; }

    // The settings dialog (F2 on any panel, or the menu): the options the player
    // confirms are kept in the settings and take effect at once.
    void ShowSettings() override;
    // The skip toggle of the menu: read lines pass by themselves until an unread line
    // or a choice, when it turns itself off.
    void ToggleSkip() override;
    bool Skipping() const override { return comforts_.skipping; }
    PlayerComforts& Comforts() { return comforts_; }
    // Makes the options the player's: stored in the settings, and the running game
    // follows them (volumes, skipping).
    void ApplyOptions(const PlayerOptions& options);
    const std::filesystem::path& DataFolder() const { return options_.dataFolder; }

    MachineRecord record;
    ArchiveSet archives;
    NameTable names;

  private:
    void Report(std::string_view cp932Text) override;
    MessageReporter& Reporter() { return options_.reporter ? *options_.reporter : *this; }
    void CheckDisplay();
    // Reads the machine file; a missing or damaged one makes a first run.
    void TakeMachineFile();
    void RegisterPlayer();
    // After a save or a load: the machine file written, or the player told it was not.
    void StoreMachineFile();
    void ShowStartupLogo();
    void AttachComforts();
    std::filesystem::path ReadLinesFile() const;

    platform::Desktop& desktop_;
    platform::MediaDevice& sound_;
    StartOptions options_;
    std::unique_ptr<platform::InstanceLock> instanceLock_;
    std::unique_ptr<platform::TextRenderer> ownText_;  // unless the options give one
    platform::TextRenderer& text_;
    // The archives' pictures shown last, shared by every surface (within its budget).
    PictureCache pictures_;
    platform::Settings settings_;
    CPictDoc document_;
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<CPictFrame> pictFrame_;
    std::unique_ptr<CPictView> view_;
    std::unique_ptr<CFileCommands> fileCommands_;
    std::unique_ptr<CSlotCommands> slotCommands_;
    std::unique_ptr<CSavesAnywhere> saves_;
    std::unique_ptr<CStartupLogoWnd> logo_;
    PlayerComforts comforts_;
    // True when this run writes no machine file: after a first run left before the
    // player gave a name (the next start asks again), or when the file is there but
    // cannot be read (it holds the player's names and pictures).
    bool machineFileKept_ = false;
    // The saved game the title click continues was named on the command line.
    bool lastFileNamed_ = false;
};

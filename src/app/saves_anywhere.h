// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/play_companion.h"
#include "app/play_saves.h"
#include "platform/host/play_journal.h"

class CFileCommands;
class CMainFrame;
class CPictDoc;
class CPictView;
class CSaveNoticeWnd;
namespace platform {
class Window;
}  // namespace platform
class MessageReporter;
struct PlayerComforts;
struct PlayerOptions;

// What the saves reach of the game; everything here outlives them.
struct SavesAnywhereLinks {
    platform::PlayJournal& journal;
    platform::Desktop& desktop;
    CMainFrame& mainFrame;
    CPictDoc& doc;
    CPictView& view;
    CFileCommands& files;
    PlayerComforts& comforts;
    // Makes options the player's, as the settings dialog does.
    std::function<void(const PlayerOptions&)> applyOptions;
    std::filesystem::path saveFolder;  // the quick slot's; made when first needed
    MessageReporter& reporter;
};

// Saves made at any moment the game waits for the player: the journal of the day's
// wakes from its start, kept beside the day start's saved game in a companion, and
// replayed over the opened day start to come back to the moment saved. Also the quick
// save (F5), the quick load (F9) and the way back to the choice before (Ctrl+Z), which
// replays the day up to where that choice was first offered. Each says what it did,
// or why it could not, in a notice over the desktop.
class CSavesAnywhere final : public PlaySaves {
  public:
    explicit CSavesAnywhere(const SavesAnywhereLinks& links);
    ~CSavesAnywhere() override;
    CSavesAnywhere(const CSavesAnywhere&) = delete;
    CSavesAnywhere& operator=(const CSavesAnywhere&) = delete;

    bool CanSaveNow() const override;
    platform::WriteResult Save(const std::filesystem::path& kva) override;
    platform::WriteResult Autosave(const std::filesystem::path& kva) override;
    bool Load(const std::filesystem::path& kva) override;
    std::optional<SaveSummary> Summary(const std::filesystem::path& kva) const override;

    // The game menu's saving commands; false for any other command.
    bool OnCommand(platform::CommandId command);
    void QuickSave();
    void QuickLoad();
    void Rollback();
    // While a play is replayed nothing is shown and no save is written again.
    bool Replaying() const { return links_.journal.replaying(); }
    const CSaveNoticeWnd& Notice() const { return *notice_; }

    // The origin: the day has just started (played on or opened), its snapshot taken.
    void DayStarted();

  private:
    // The companion, then the day start's saved game, each replaced in one step.
    platform::WriteResult Write(const std::filesystem::path& kva);
    platform::RestState Rest() const;
    // The game window and the panels, in a fixed order: where they stand is the origin's.
    std::vector<platform::Window*> PlacedWindows() const;
    PlayOrigin CurrentOrigin() const;
    PanelLeftovers CurrentLeftovers() const;
    void ApplyLeftovers(const PanelLeftovers& leftovers);
    void ApplyOrigin(const PlayOrigin& origin);
    // What of the scene the opened day start resets and the origin had otherwise.
    void ApplyScene(const PlayOrigin& origin);
    // Opens the day start's saved game (checked against its companion) and replays.
    bool Resume(const std::filesystem::path& kva, const platform::JournalRecord& record,
                const PlayOrigin& origin, std::int64_t playSeconds);
    std::int64_t PlaySeconds() const;
    void Notify(std::string_view utf8);

    SavesAnywhereLinks links_;
    std::unique_ptr<CSaveNoticeWnd> notice_;
    // The day start as the File menu would save it, and what else its play depends on.
    std::string originGame_;
    PlayOrigin origin_;
    // The origin of the play being replayed, taken over at its day start.
    PlayOrigin replayOrigin_;
    // The play's length before the day started.
    std::int64_t playBeforeDay_ = 0;
};

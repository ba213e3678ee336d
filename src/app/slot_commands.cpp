// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/slot_commands.h"

#include <cerrno>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/file_commands.h"
#include "platform/text/cp932.h"
#include "resources/message_reporter.h"
#include "view/pict_view.h"

namespace fs = std::filesystem;

CSlotCommands::CSlotCommands(const SlotCommandLinks& links) : links_(links) {}

bool CSlotCommands::HandlesCommand(platform::CommandId command) {
    return command == kSaveSlotsCommand || command == kLoadSlotsCommand;
}

bool CSlotCommands::IsCommandEnabled(platform::CommandId command) const {
    return HandlesCommand(command) && saves_;
}

bool CSlotCommands::OnCommand(platform::CommandId command) {
    if (!HandlesCommand(command)) return false;
    // Not inside another command's dialog, nor before there are saves to act through.
    if (!saves_ || links_.view.FileBusy()) return true;
    ShowSlots(command == kSaveSlotsCommand ? SlotPanelMode::Save : SlotPanelMode::Load);
    return true;
}

void CSlotCommands::ShowSlots(SlotPanelMode mode) {
    if (mode == SlotPanelMode::Save && !saves_->CanSaveNow()) {
        links_.reporter.Report(platform::utf8ToCp932(
            links_.view.TitleShown()
                ? "タイトル画面ではセーブできません。\nゲームを始めてからセーブしてください。"
                : "今はセーブできません。\n文字や選択肢が出て、クリックを待っているときに"
                  "セーブしてください。"));
        return;
    }
    std::optional<SaveSlot> slot;
    {
        // The view's timers stand still while the panel waits, as for the file
        // dialogs, and run again before the play is saved or loaded.
        const CPictView::FileBusyGuard busy(links_.view);
        CSaveSlotsDlg panel(links_.desktop, &links_.owner, mode, *saves_, links_.folder,
                            links_.names);
        slot = panel.Run();
    }
    if (!slot) return;
    if (mode == SlotPanelMode::Load) {
        saves_->Load(slot->path);  // a refused file was told by the open it goes through
        return;
    }
    const platform::WriteResult written =
        MakeFolder() ? saves_->Save(slot->path) : platform::WriteResult::failed("mkdir", errno);
    if (!written) {
        std::cerr << "korva: cannot save into \"" << slot->path.string() << "\": " << written.text()
                  << '\n';
        links_.reporter.Report(platform::utf8ToCp932("セーブできませんでした。"));
    }
}

void CSlotCommands::AutosaveAtDayStart() {
    Autosave();
}

void CSlotCommands::AutosaveAtExit() {
    // At the title or the ending no play runs that could be lost.
    if (links_.view.TitleShown() || links_.view.EndingShown()) return;
    Autosave();
}

void CSlotCommands::Autosave() {
    if (!saves_) return;
    const fs::path path = AutoSlotPath(links_.folder);
    const platform::WriteResult written =
        MakeFolder() ? saves_->Autosave(path) : platform::WriteResult::failed("mkdir", errno);
    // Never a box: the play, or the exit, goes on as if nothing was tried.
    if (!written && !autosaveFailing_)
        std::cerr << "korva: cannot write the autosave \"" << path.string()
                  << "\": " << written.text() << '\n';
    autosaveFailing_ = !written;
}

bool CSlotCommands::MakeFolder() {
    std::error_code error;
    fs::create_directories(links_.folder, error);
    if (error) errno = error.value();
    return !error;
}

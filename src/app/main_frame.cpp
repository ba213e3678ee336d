// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"

#include "app/file_commands.h"
#include "app/frame_menus.h"
#include "app/pict_frame.h"
#include "app/saves_anywhere.h"
#include "app/slot_commands.h"
#include "builtin/licence.h"
#include "builtin/texts.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "view/pict_view.h"

namespace {

// Runs the outer window that fills the desktop, paints the wallpaper and carries the menu bar. A
// menu choice reaches OnCommand, which handles the frame's own commands and offers the rest to the
// slot commands, the game window, the saves and the file commands in turn. The menu's enabled and
// checked states are asked of the same helpers, which may be absent, so each is tested before use.
// Closing passes through onCloseRequest, which can refuse.
platform::WindowSetup FrameSetup(const platform::Desktop& desktop) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Normal;
    setup.border = false;
    setup.title = std::string(texts::kApplicationTitle);
    setup.clientSize = desktop.size();
    return setup;
}

// The about box: the program, its version, the licences of the program and of the
// demo, and where the demo comes from.
std::string AboutText() {
    // The licence and version macros must be string literals, since they are joined to their
    // neighbours at compile time.
    return std::string(texts::kApplicationTitle) + "\nKorva " KORVA_VERSION "\n" +
           std::string(texts::kAboutProgramLabel) + KORVA_PROGRAM_LICENCE "\n" +
           std::string(texts::kAboutDemoLabel) + KORVA_DEMO_LICENCE "\n" +
           std::string(texts::kAboutDemoOrigin);
}

}  // namespace

CMainFrame::CMainFrame(platform::Desktop& desktop, const SurfaceServices& services)
    : platform::Window(desktop, FrameSetup(desktop)), wallpaper_(services) {
    menuBar_ = std::make_unique<platform::MenuBar>(*this, GameMenus(), GameAccelerators());
    menuBar_->setCommandHandler([this](platform::CommandId command) { OnCommand(command); });
    menuBar_->setEnabledHook(
        [this](platform::CommandId command) { return IsCommandEnabled(command); });
    menuBar_->setCheckedHook(
        [this](platform::CommandId command) { return IsCommandChecked(command); });
    setFillsDesktop(true);
    // A right-click opens the menu that holds the title command. Counting from 0, file, music,
    // window and options come first, so the position is 4.
    desktop.setContextMenuHook(
        [this](platform::Point point) { menuBar_->openAt(GameMenuPosition(), point); });
}

CMainFrame::~CMainFrame() {
    // The hook captured this frame; left in place, a later right-click would call into a destroyed
    // window.
    desktop().setContextMenuHook(nullptr);
}

// Searched afresh on each call rather than stored, so callers must expect null whenever no game
// window is among the children.
CPictFrame* CMainFrame::GameWindow() const {
    for (platform::Window* child : children())
        if (auto* game = dynamic_cast<CPictFrame*>(child)) return game;
    return nullptr;
}

void CMainFrame::onPaint(const platform::Rect& area) {
    wallpaper_.Paint(clientBitmap(), area);
}

bool CMainFrame::IsCommandEnabled(platform::CommandId command) const {
    // Slot commands are settled here and go no further: without slotCommands_ they are greyed out.
    if (CSlotCommands::HandlesCommand(command))
        return slotCommands_ && slotCommands_->IsCommandEnabled(command);
    // The file commands, the exit and the about box can always be chosen.
    if (!CPictFrame::HandlesCommand(command)) return true;
    const CPictFrame* game = GameWindow();
    return game && game->IsCommandEnabled(command);
}

bool CMainFrame::IsCommandChecked(platform::CommandId command) const {
    // Skipping is answered by the options alone, so its tick shows even with no game window open.
    if (command == kSkipCommand) return options_ && options_->Skipping();
    const CPictFrame* game = GameWindow();
    return game && game->IsCommandChecked(command);
}

void CMainFrame::OnCommand(platform::CommandId command) {
    switch (command) {
        case kExitCommand:
            requestClose();
            return;
        case kAboutCommand:
            ShowAbout();
            return;
        case kSettingsCommand:
            if (options_) options_->ShowSettings();
            return;
        case kSkipCommand:
            if (options_) options_->ToggleSkip();
            return;
        case kTitleCommand:
            // Needs the game window as well as the file commands; otherwise the choice does
            // nothing.
            if (fileCommands_ && GameWindow()) fileCommands_->ReturnToTitle();
            return;
        default:
            break;
    }
    // The first handler to answer true ends the chain, so the order decides who gets a command
    // that two of them know. The file commands come last and their answer is dropped, so a command
    // nobody takes is ignored.
    if (slotCommands_ && slotCommands_->OnCommand(command)) return;
    if (CPictFrame* game = GameWindow(); game && game->OnCommand(command)) return;
    if (saves_ && saves_->OnCommand(command)) return;
    if (fileCommands_) fileCommands_->OnCommand(command);
}

void CMainFrame::ShowAbout() {
    platform::MessageBox::ask(desktop(), texts::kApplicationTitle, AboutText(),
                              platform::MessageBoxButtons::Ok, this);
}

bool CMainFrame::onCloseRequest() {
    // A modified game is offered for saving first; the player may still stay.
    if (fileCommands_ && !fileCommands_->SaveModified()) return false;
    // Runs only once the close is certain, and before the loop is told to quit.
    if (closing_) closing_();
    loop().quit();
    return true;
}

void CMainFrame::onKey(const platform::KeyEvent& event) {
    const CPictFrame* game = GameWindow();
    CPictView* view = game ? game->ActiveView() : nullptr;
    // The view has first refusal of the key; the base window sees it only when there is no view or
    // the view declines.
    if (!view || !view->TakeEndingKey(event)) platform::Window::onKey(event);
}

void CMainFrame::onFilesDropped(const std::vector<std::string>& paths) {
    if (fileCommands_) fileCommands_->OpenDropped(paths);
}

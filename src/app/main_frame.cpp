// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"

#include "app/file_commands.h"
#include "app/frame_menus.h"
#include "app/pict_frame.h"
#include "app/saves_anywhere.h"
#include "builtin/licence.h"
#include "builtin/strings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "view/pict_view.h"

namespace {

platform::WindowSetup FrameSetup(const platform::Desktop& desktop) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Normal;
    setup.border = false;
    setup.title = std::string(kApplicationTitle);
    setup.clientSize = desktop.size();
    return setup;
}

// The about box: the program, its version, the licences of the program and of the
// demo, and where the demo comes from.
std::string AboutText() {
    return std::string(kApplicationTitle) +
           "\nKorva " KORVA_VERSION
           // プログラム：
           "\n\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x81\x46" KORVA_PROGRAM_LICENCE
           // デモデータ：
           "\n\x83\x66\x83\x82\x83\x66\x81\x5B\x83\x5E\x81\x46" KORVA_DEMO_LICENCE
           "\n"
           // 付属のデモデータは、このプログラムのために作られたものです。
           "\x95\x74\x91\xAE\x82\xCC\x83\x66\x83\x82\x83\x66\x81\x5B\x83\x5E\x82\xCD\x81\x41"
           "\x82\xB1\x82\xCC\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x82\xCC\x82\xBD\x82\xDF"
           "\x82\xC9\x8D\xEC\x82\xE7\x82\xEA\x82\xBD\x82\xE0\x82\xCC\x82\xC5\x82\xB7\x81\x42";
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
    desktop.setContextMenuHook(
        [this](platform::Point point) { menuBar_->openAt(GameMenuPosition(), point); });
}

CMainFrame::~CMainFrame() {
    desktop().setContextMenuHook(nullptr);
}

CPictFrame* CMainFrame::GameWindow() const {
    for (platform::Window* child : children())
        if (auto* game = dynamic_cast<CPictFrame*>(child)) return game;
    return nullptr;
}

void CMainFrame::onPaint(const platform::Rect& area) {
    wallpaper_.Paint(clientBitmap(), area);
}

bool CMainFrame::IsCommandEnabled(platform::CommandId command) const {
    // The file commands, the exit and the about box can always be chosen.
    if (!CPictFrame::HandlesCommand(command)) return true;
    const CPictFrame* game = GameWindow();
    return game && game->IsCommandEnabled(command);
}

bool CMainFrame::IsCommandChecked(platform::CommandId command) const {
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
            if (fileCommands_ && GameWindow()) fileCommands_->ReturnToTitle();
            return;
        default:
            break;
    }
    if (CPictFrame* game = GameWindow(); game && game->OnCommand(command)) return;
    if (saves_ && saves_->OnCommand(command)) return;
    if (fileCommands_) fileCommands_->OnCommand(command);
}

void CMainFrame::ShowAbout() {
    platform::MessageBox::ask(desktop(), kApplicationTitle, AboutText(),
                              platform::MessageBoxButtons::Ok, this);
}

bool CMainFrame::onCloseRequest() {
    // A modified game is offered for saving first; the player may still stay.
    if (fileCommands_ && !fileCommands_->SaveModified()) return false;
    if (closing_) closing_();
    loop().quit();
    return true;
}

void CMainFrame::onKey(const platform::KeyEvent& event) {
    const CPictFrame* game = GameWindow();
    CPictView* view = game ? game->ActiveView() : nullptr;
    if (!view || !view->TakeEndingKey(event)) platform::Window::onKey(event);
}

void CMainFrame::onFilesDropped(const std::vector<std::string>& paths) {
    if (fileCommands_) fileCommands_->OpenDropped(paths);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "app/frame_menus.h"
#include "app/wallpaper_wnd.h"
#include "platform/ui/widgets/menu_bar.h"
#include "platform/ui/window.h"

class CFileCommands;
class CPictFrame;
class CSavesAnywhere;
class CSlotCommands;

// The program's top-level window: it fills the desktop, carries the application's title
// and the game's menus, and its client area shows the wallpaper under the game window.
// Files dropped on it go to the game as if dropped on the game window. The music and
// Window menus are the game window's; the file menu goes to the file commands, and
// the frame itself keeps the exit and the about box. A right-click anywhere, which the
// game has no other use for, opens the game menu where it was made.
class CMainFrame final : public platform::Window {
  public:
    CMainFrame(platform::Desktop& desktop, const SurfaceServices& services);
    ~CMainFrame() override;

    CWallpaperWnd& Wallpaper() { return wallpaper_; }
    // Runs when the frame is closed, while the event loop still runs (a message box
    // can still be answered), before the program ends.
    void SetClosing(std::function<void()> closing) { closing_ = std::move(closing); }
    // The file menu's commands, dropped files and the save offer on closing go there
    // once the game exists; null before.
    void SetFileCommands(CFileCommands* commands) { fileCommands_ = commands; }
    // The game menu's slot panel; null before the game exists.
    void SetSlotCommands(CSlotCommands* slots) { slotCommands_ = slots; }
    // The game menu's saving commands; null before the game exists.
    void SetPlaySaves(CSavesAnywhere* saves) { saves_ = saves; }
    // The options menu's commands; null before the game exists.
    void SetOptionCommands(OptionCommands* options) { options_ = options; }
    // The game window among the frame's children; null until it is made.
    CPictFrame* GameWindow() const;
    const platform::MenuBar& Menus() const { return *menuBar_; }

  protected:
    void onPaint(const platform::Rect& area) override;
    // Closing the frame ends the program, once a modified game was offered for saving.
    bool onCloseRequest() override;
    void onFilesDropped(const std::vector<std::string>& paths) override;
    // Enter on the ending's last slide, wherever the focus was left, leaves for the title.
    void onKey(const platform::KeyEvent& event) override;

  private:
    void OnCommand(platform::CommandId command);
    bool IsCommandEnabled(platform::CommandId command) const;
    bool IsCommandChecked(platform::CommandId command) const;
    void ShowAbout();

    CWallpaperWnd wallpaper_;
    std::function<void()> closing_;
    std::unique_ptr<platform::MenuBar> menuBar_;
    CFileCommands* fileCommands_ = nullptr;
    CSlotCommands* slotCommands_ = nullptr;
    OptionCommands* options_ = nullptr;
    CSavesAnywhere* saves_ = nullptr;
};

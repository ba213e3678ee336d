// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/message.h"
#include "platform/ui/menu_strip.h"
#include "platform/ui/widgets/menu.h"

namespace platform {

class Desktop;
class MenuPopup;
class Window;

// A frame's menu bar: titles in the band under the caption, each opening a
// drop-down of commands. Before a drop-down opens, the enabled and checked hooks are
// asked about each of its entries; disabled entries cannot be chosen. Alt with a
// title's mnemonic opens it, and while one is open the arrows, Enter, Esc and the
// entries' mnemonics work it. Accelerators run their command while the frame or a
// window it owns is active, if the enabled hook allows. A chosen command reaches the
// command handler from a posted message, after the menu has closed.
class MenuBar final : public MenuStrip {
  public:
    static constexpr int kHeight = 20;

    // Installs itself as `frame`'s menu strip; removes itself when destroyed.
    MenuBar(Window& frame, std::vector<Menu> menus, std::vector<Accelerator> accelerators = {});
    ~MenuBar() override;
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Replaces the menus (another menu set for another state of the program).
    void setMenus(std::vector<Menu> menus);
    const std::vector<Menu>& menus() const { return menus_; }

    void setCommandHandler(std::function<void(CommandId)> handler) {
        onCommand_ = std::move(handler);
    }
    // Without hooks every entry is enabled and none is checked.
    void setEnabledHook(std::function<bool(CommandId)> hook) { isEnabled_ = std::move(hook); }
    void setCheckedHook(std::function<bool(CommandId)> hook) { isChecked_ = std::move(hook); }
    // What the hooks answer now about an entry, as its drop-down would show it.
    bool isEnabled(CommandId id) const { return !isEnabled_ || isEnabled_(id); }
    bool isChecked(CommandId id) const { return isChecked_ && isChecked_(id); }
    // A title's rectangle on the desktop, where a click opens its menu; empty for none.
    Rect titleOnScreen(int menu) const;

    // The open drop-down: its menu's index (-1 when none) and its entries' states as
    // asked at opening.
    int openMenu() const { return open_; }
    const MenuPopup& popup() const { return *popup_; }
    void open(int menu);
    // Opens a menu's drop-down with its top left at a desktop point (a context menu).
    void openAt(int menu, Point screen);
    void close();

    // MenuStrip
    int height() const override { return kHeight; }
    void paint(Bitmap& target, const Rect& band) override;
    void mouse(const MouseEvent& event) override;
    bool key(const KeyEvent& event) override;

  private:
    Rect titleRect(int menu) const;  // relative to the band
    Rect bandOnScreen() const;
    int titleAt(Point screen) const;
    void popupMouse(const MouseEvent& event);
    bool menuKey(const KeyEvent& event);
    void moveHighlight(int step);
    void choose(int entry);
    void onPosted(const Message& message);

    Window& frame_;
    std::vector<Menu> menus_;
    std::vector<Accelerator> accelerators_;
    std::function<void(CommandId)> onCommand_;
    std::function<bool(CommandId)> isEnabled_;
    std::function<bool(CommandId)> isChecked_;
    std::unique_ptr<MenuPopup> popup_;
    int open_ = -1;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/menu_bar.h"

#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_menu_popup.h"
#include "platform/ui/widgets/widget_style.h"
#include "platform/ui/window.h"

namespace platform {

namespace ws = widget_style;

namespace {

// Runs a frame's menu bar: it lays out and paints the titles and drives a single popup window that
// is refilled for each menu opened. The shared state is open_: -1 while closed, otherwise the
// index in menus_ of the lit title. While a menu is open the popup holds the mouse capture, so
// popupMouse follows the pointer over the titles too, and key hands its events to menuKey. Mouse
// and keyboard choices both end in choose, which closes the menu and posts the command id to the
// popup; onPosted then passes it to the handler. Accelerators post their id directly.
constexpr int kTitlePadding = 7;
constexpr KeyState kModifierMask = kShiftKey | kCtrlKey | kAltKey;

}  // namespace

MenuBar::MenuBar(Window& frame, std::vector<Menu> menus, std::vector<Accelerator> accelerators)
    : frame_(frame),
      menus_(std::move(menus)),
      accelerators_(std::move(accelerators)),
      popup_(std::make_unique<MenuPopup>(frame.desktop(), frame)) {
    popup_->mouseHandler = [this](const MouseEvent& e) { popupMouse(e); };
    popup_->messageHandler = [this](const Message& m) { onPosted(m); };
    popup_->captureLostHandler = [this] { close(); };
    frame_.setMenuStrip(this);
}

MenuBar::~MenuBar() {
    // The popup is destroyed after this body has run, so a capture lost on the way must not call
    // close on a bar that is being taken apart. The strip is cleared only if it is still this bar,
    // which leaves a bar installed later in place.
    popup_->captureLostHandler = nullptr;
    if (frame_.menuStrip() == this) frame_.setMenuStrip(nullptr);
}

void MenuBar::setMenus(std::vector<Menu> menus) {
    // Must come before the swap: open_ indexes the old list and could lie past the end of a
    // shorter new one.
    close();
    menus_ = std::move(menus);
    frame_.redrawFrame();
}

// Adds up the widths of the titles before this one, so the index must be valid. With shown texts
// 40 and 50 pixels wide, title 0 spans 2 to 56 and title 1 starts at 56 with width 64.
Rect MenuBar::titleRect(int menu) const {
    auto widthOf = [this](int i) {
        const ws::Mnemonic m = ws::parseMnemonic(menus_[i].title, true);
        return TextRenderer::measureCp932(m.shown, ws::kTextHeight) + 2 * kTitlePadding;
    };
    int x = 2;
    for (int i = 0; i < menu; ++i) x += widthOf(i);
    return {x, 1, widthOf(menu), kHeight - 2};
}

Rect MenuBar::bandOnScreen() const {
    const Rect frame = frame_.screenFrameRect();
    const Point offset = frame_.clientOffset();
    // The band ends where the client area begins. With the frame at y 100 and a client offset of
    // 42, it covers 122 up to 142.
    return {frame.x + offset.x, frame.y + offset.y - kHeight, frame_.clientSize().width, kHeight};
}

Rect MenuBar::titleOnScreen(int menu) const {
    if (menu < 0 || menu >= static_cast<int>(menus_.size())) return {};
    const Rect band = bandOnScreen();
    return titleRect(menu).translated(band.x, band.y);
}

int MenuBar::titleAt(Point screen) const {
    if (!bandOnScreen().contains(screen)) return -1;
    for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
        if (titleOnScreen(i).contains(screen)) return i;
    }
    return -1;
}

void MenuBar::paint(Bitmap& target, const Rect& band) {
    target.fillRect(band, ws::kFace);
    TextRenderer* text = frame_.desktop().textRenderer();
    for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
        const Rect r = titleRect(i).translated(band.x, band.y);
        // Titles run left to right, so once one starts past the edge the later ones do too.
        if (r.x >= band.right()) break;
        const bool lit = i == open_;
        if (lit) target.fillRect(r, ws::kSelection);
        const Color color = lit ? ws::kSelectedText : ws::kText;
        const ws::Mnemonic m = ws::parseMnemonic(menus_[i].title, true);
        const int x = r.x + kTitlePadding;
        const int y = r.y + (r.height - ws::kTextHeight) / 2;
        if (text) text->drawCp932(target, x, y, m.shown, ws::textStyle(color));
        if (m.key != 0) {
            const std::string_view shown = m.shown;
            const int start =
                TextRenderer::measureCp932(shown.substr(0, m.underlineStart), ws::kTextHeight);
            const int end =
                TextRenderer::measureCp932(shown.substr(0, m.underlineEnd), ws::kTextHeight);
            target.fillRect({x + start, y + ws::kTextHeight, end - start, 1}, color);
        }
    }
    target.fillRect({band.x, band.bottom() - 1, band.width, 1}, ws::kShadow);
}

void MenuBar::open(int menu) {
    if (menu < 0 || menu >= static_cast<int>(menus_.size())) return;
    openAt(menu, {titleOnScreen(menu).x, bandOnScreen().bottom()});
}

// Also switches straight from one open menu to another, replacing open_ and the entries without a
// close between. The hooks are asked once here, so the popup keeps these states until the next
// opening.
void MenuBar::openAt(int menu, Point screen) {
    if (menu < 0 || menu >= static_cast<int>(menus_.size())) return;
    std::vector<MenuPopup::Entry> entries;
    for (const MenuItem& item : menus_[menu].items) {
        MenuPopup::Entry e{item};
        if (!item.isSeparator()) {
            e.enabled = isEnabled(item.id);
            e.checked = isChecked(item.id);
        }
        entries.push_back(std::move(e));
    }
    open_ = menu;
    popup_->setEntries(std::move(entries), screen);
    popup_->showWithoutActivation();
    popup_->raise();
    popup_->captureMouse();
    frame_.redrawFrame();
}

void MenuBar::close() {
    if (open_ < 0) return;
    // Cleared before the popup is touched, so a nested call to close returns at once.
    open_ = -1;
    popup_->captureLostHandler = nullptr;  // releasing below is not a loss to react to
    popup_->releaseMouse();
    popup_->hide();
    popup_->captureLostHandler = [this] { close(); };
    frame_.redrawFrame();
}

void MenuBar::mouse(const MouseEvent& event) {
    if (event.action != MouseAction::Press || event.button != MouseButton::Left) return;
    const Rect band = bandOnScreen();
    // The event's point is relative to the band, while titleAt expects desktop coordinates.
    const int menu = titleAt({band.x + event.point.x, band.y + event.point.y});
    if (menu >= 0) open(menu);
}

// Points arrive in desktop coordinates and are converted for the popup. A press over the popup
// does nothing, since the choice is made on release; so a press on a title, a drag and a release
// over an entry choose it in one movement.
void MenuBar::popupMouse(const MouseEvent& event) {
    const Point inPopup = popup_->screenToClient(event.point);
    const bool overPopup = popup_->clientRect().contains(inPopup);
    const int title = titleAt(event.point);
    switch (event.action) {
        case MouseAction::Move:
            if (overPopup) {
                popup_->setHighlighted(popup_->entryAt(inPopup));
            } else if (title >= 0 && title != open_) {
                open(title);
            }
            break;
        case MouseAction::Press:
            if (overPopup) break;
            if (title >= 0 && title != open_) {
                open(title);
            } else {
                close();  // a click on the open title or anywhere else dismisses the menu
            }
            break;
        case MouseAction::Release:
            // A release elsewhere is ignored, so letting go of the button after clicking a title
            // leaves the menu open.
            if (overPopup && event.button == MouseButton::Left) choose(popup_->entryAt(inPopup));
            break;
        case MouseAction::WheelUp:
        case MouseAction::WheelDown:
            break;
    }
}

// Returns true when the key is used up. An open menu comes first, then Alt with a title's
// mnemonic, then the accelerators, so a title wins over an accelerator on the same Alt key.
bool MenuBar::key(const KeyEvent& event) {
    if (open_ >= 0) return menuKey(event);
    const KeyState modifiers = event.keys & kModifierMask;
    if (modifiers == kAltKey) {
        for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
            const char mnemonic = ws::parseMnemonic(menus_[i].title, true).key;
            if (mnemonic != 0 && keyForAscii(mnemonic) == event.key) {
                open(i);
                moveHighlight(1);
                return true;
            }
        }
    }
    for (const Accelerator& a : accelerators_) {
        // Modifiers must match exactly: an accelerator for Ctrl+S does not run on Ctrl+Shift+S.
        if (a.key != event.key || a.modifiers != modifiers) continue;
        // The first match ends the search. A disabled command still uses up the key, though
        // nothing is posted.
        if (isEnabled(a.id)) popup_->post(kMenuCommandMessage, a.id);
        return true;
    }
    return false;
}

bool MenuBar::menuKey(const KeyEvent& event) {
    const int count = static_cast<int>(menus_.size());
    switch (event.key) {
        case Key::Escape:
        case Key::Alt:
            close();
            return true;
        case Key::Left:
        case Key::Right:
            // Adding count - 1 steps left without going negative: with four menus, Left from 0
            // gives 3 and Right from 3 gives 0. The count cannot be zero here, as open_ is set
            // only to a valid index.
            open((open_ + (event.key == Key::Right ? 1 : count - 1)) % count);
            moveHighlight(1);
            return true;
        case Key::Up:
            moveHighlight(-1);
            return true;
        case Key::Down:
            moveHighlight(1);
            return true;
        case Key::Enter:
            choose(popup_->highlighted());
            return true;
        default:
            break;
    }
    const std::vector<MenuPopup::Entry>& entries = popup_->entries();
    // The first entry with the mnemonic ends the search. If it is disabled, choose does nothing
    // and the menu stays open.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const char mnemonic = ws::parseMnemonic(entries[i].item.text, true).key;
        if (mnemonic != 0 && keyForAscii(mnemonic) == event.key) {
            choose(i);
            break;
        }
    }
    return true;  // while a menu is open, no other window sees the keyboard
}

// Steps past separators and wraps at both ends; disabled entries can still be highlighted. With
// five entries and a separator at 3, Down goes from 2 to 4 and then to 0. With no highlight, Down
// starts at the first entry and Up at the last. The limit on tries ends the loop when there are
// only separators.
void MenuBar::moveHighlight(int step) {
    const std::vector<MenuPopup::Entry>& entries = popup_->entries();
    const int count = static_cast<int>(entries.size());
    int index = popup_->highlighted();
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (!entries[index].item.isSeparator()) {
            popup_->setHighlighted(index);
            return;
        }
    }
}

// Negative indexes, separators and disabled entries are ignored and leave the menu open, so
// callers may pass on a highlight or hit result unchecked.
void MenuBar::choose(int entry) {
    const std::vector<MenuPopup::Entry>& entries = popup_->entries();
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
    const MenuPopup::Entry& chosen = entries[entry];
    if (chosen.item.isSeparator() || !chosen.enabled) return;
    // Copied before closing, because chosen refers into the popup's own entries.
    const CommandId id = chosen.item.id;
    close();
    popup_->post(kMenuCommandMessage, id);
}

// Other messages, and commands that arrive while no handler is set, are dropped.
void MenuBar::onPosted(const Message& message) {
    if (message.id == kMenuCommandMessage && onCommand_)
        onCommand_(static_cast<CommandId>(message.param1));
}

}  // namespace platform

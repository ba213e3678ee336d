// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/autoplay_noise.h"

#include <algorithm>

#include "app/drive/game_drive_target.h"
#include "app/drive/key_chord.h"
#include "app/frame_menus.h"
#include "app/main_frame.h"
#include "app/pict_app.h"
#include "app/play_saves.h"
#include "panels/message_dlg.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/menu_bar.h"
#include "platform/ui/widgets/widget_menu_popup.h"
#include "platform/ui/widgets/widget_style.h"
#include "view/game_query.h"
#include "view/panel_set.h"
#include "view/pict_view.h"

namespace drive {
namespace {

// The noise: what share of its events are clicks and drags (the rest are keys), and
// the keys it presses. Alt+F4 is not among them; the exits, new game and the way back to
// the title are kept from it wherever they are (ChoosesEndOfPlay).
constexpr int kNoiseClickShare = 50;
constexpr int kNoiseDragShare = 20;
// In the drive files' own key names, so that a noise key reads as a drive file writes it.
constexpr std::string_view kNoiseKeys[] = {
    "Enter", "Escape", "Tab",    "Shift+Tab", "Space",  "Backspace", "Delete",
    "Home",  "End",    "PageUp", "PageDown",  "Left",   "Right",     "Up",
    "Down",  "F1",     "F10",    "A",         "N",      "O",         "S",
    "X",     "1",      "Alt+F",  "Ctrl+O",    "Ctrl+S", "Alt+Enter",
};
// Before the first day there is no count of choices to spread the day's noise over.
constexpr int kChoicesOfAFirstDay = 50;

}  // namespace

long long AutoplayNoise::Burst(int daysToPlay, int daysPlayed, long long choicesOfDaysPlayed) {
    if (left_ == 0) return 0;
    // The noise left is spread evenly over the days left, and a day's share over as
    // many choices as the days played had on average.
    const long long daysLeft = std::max(1, daysToPlay - daysPlayed);
    const long long choices = daysPlayed > 0 && choicesOfDaysPlayed > 0
                                  ? std::max(1LL, choicesOfDaysPlayed / daysPlayed)
                                  : kChoicesOfAFirstDay;
    const long long perDayAndChoice = left_ * 1000 / (daysLeft * choices);
    long long burst = perDayAndChoice / 1000;
    if (static_cast<long long>(random_() % 1000) < perDayAndChoice % 1000) ++burst;
    return std::min(burst, left_);
}

platform::Point AutoplayNoise::RandomPoint() {
    const platform::Desktop& desktop = target_.session()->View().PictureWindow().desktop();
    const platform::Size size = desktop.size();
    for (;;) {
        const int x = static_cast<int>(random_() % static_cast<unsigned>(size.width));
        const int y = static_cast<int>(random_() % static_cast<unsigned>(size.height));
        // A panel closed by its close box comes back only through the Window menu,
        // which the game does not have yet.
        platform::FramePart part = platform::FramePart::Nowhere;
        desktop.windowAt({x, y}, &part);
        if (part != platform::FramePart::CloseBox) return {x, y};
    }
}

void AutoplayNoise::Event() {
    --left_;
    const int kind = static_cast<int>(random_() % 100);
    if (kind < kNoiseClickShare) {
        const platform::Point at = RandomPoint();
        lastChoice_ = "noise: a click at " + std::to_string(at.x) + "," + std::to_string(at.y);
        Press(at);
        Release(at);
    } else if (kind < kNoiseClickShare + kNoiseDragShare) {
        const platform::Point from = RandomPoint();
        const platform::Point to = RandomPoint();
        lastChoice_ = "noise: a drag from " + std::to_string(from.x) + "," +
                      std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
                      std::to_string(to.y);
        Press(from);
        target_.pointer(PointerAction::Move, std::nullopt,
                        {(from.x + to.x) / 2, (from.y + to.y) / 2});
        target_.pointer(PointerAction::Move, std::nullopt, to);
        Release(to);
    } else {
        const std::string_view key = kNoiseKeys[random_() % std::size(kNoiseKeys)];
        lastChoice_ = "noise: the key " + std::string(key);
        Key(*parseKeyChord(key));
    }
}

void AutoplayNoise::Press(platform::Point at) {
    target_.pointer(PointerAction::Press, std::nullopt, at);
}

void AutoplayNoise::Release(platform::Point at) {
    // The menu goes away first, as the player's Esc would take it.
    if (ChoosesEndOfPlay(at, std::nullopt)) target_.key({platform::Key::Escape});
    target_.pointer(PointerAction::Release, std::nullopt, at);
}

void AutoplayNoise::Key(const KeyChord& chord) {
    // Esc closes the message window and the album as their close boxes would, and Up or
    // PageUp over the message window opens the backlog; the noise keeps away from close
    // boxes, so it sends Esc only to back out of a menu, a box or a dialog, and leaves
    // the backlog's keys alone while the message window shows.
    const GameQuery& g = target_.session()->View();
    const CMainFrame* frame = target_.session()->App().MainFrame();
    const bool backingOut =
        g.PictureWindow().desktop().modalWindow() || (frame && frame->Menus().openMenu() >= 0);
    if (chord.key == platform::Key::Escape && !backingOut) return;
    if ((chord.key == platform::Key::Up || chord.key == platform::Key::PageUp) &&
        g.Panels().Message().isVisible())
        return;
    target_.key(ChoosesEndOfPlay(std::nullopt, chord) ? KeyChord{platform::Key::Escape} : chord);
}

bool AutoplayNoise::ChoosesEndOfPlay(std::optional<platform::Point> release,
                                     std::optional<KeyChord> key) const {
    if (!target_.session()) return false;
    const CMainFrame* frame = target_.session()->App().MainFrame();
    const auto* bar = frame ? dynamic_cast<const platform::MenuBar*>(frame->menuStrip()) : nullptr;
    if (!bar || bar->openMenu() < 0) return false;
    const platform::MenuPopup& popup = bar->popup();
    const std::vector<platform::MenuPopup::Entry>& entries = popup.entries();
    int chosen = -1;
    if (release) {
        const platform::Point inPopup = popup.screenToClient(*release);
        if (popup.clientRect().contains(inPopup)) chosen = popup.entryAt(inPopup);
    } else if (key && key->key == platform::Key::Enter) {
        chosen = popup.highlighted();
    } else if (key) {
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const char mnemonic =
                platform::widget_style::parseMnemonic(entries[i].item.text, true).key;
            if (mnemonic != 0 && platform::keyForAscii(mnemonic) == key->key) chosen = i;
        }
    }
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return false;
    const platform::CommandId id = entries[chosen].item.id;
    // Back to the title gives the play up as a new game does; the about box and the
    // settings dialog and the slot panel are no part of a play either. Going back to a
    // save or a choice throws the play since then away as well.
    return id == kExitCommand || id == kNewGameCommand || id == kTitleCommand ||
           id == kAboutCommand || id == kSettingsCommand || id == kSaveSlotsCommand ||
           id == kLoadSlotsCommand || id == kQuickLoadCommand || id == kRollbackCommand;
}

}  // namespace drive

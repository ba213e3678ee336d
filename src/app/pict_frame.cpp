// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pict_frame.h"

#include <algorithm>
#include <span>

#include "app/frame_menus.h"
#include "builtin/texts.h"
#include "platform/sys/settings.h"
#include "platform/ui/desktop.h"
#include "state/pict_doc.h"
#include "view/panel_placement.h"
#include "view/pict_view.h"

namespace {

// Builds the game window's starting setup and serves its Window and music menus. Each command is
// looked up in one of two constant tables: a window entry says which conditions it needs and how
// its panel opens, a music entry which mode to choose. IsCommandEnabled tests those conditions
// against the CPictView found among the children, and OnCommand asks it again before acting, so
// the opening code can count on them. Without a view, both menus are wholly disabled.
platform::WindowSetup GameWindowSetup(platform::Window& mainFrame,
                                      const platform::Settings& settings) {
    const platform::Rect client = mainFrame.clientRect();
    // The default is worked out on the desktop, as the panels' are.
    const platform::Rect desktop = mainFrame.desktop().bounds();
    // Centred across, but near the top: on a 1920 x 1080 desktop at the origin, x = 960 - 320 =
    // 640 and y = 600 / 5 - 10 = 110.
    const platform::Point centred{
        (desktop.x + desktop.right()) / 2 - CPictFrame::kClientSize.width / 2,
        desktop.y + (desktop.height - CPictFrame::kClientSize.height) / 5 - 10};
    // Each coordinate has its own default, so a missing LEFT does not discard a stored TOP.
    const platform::Point stored{settings.integer("MAINVIEW", "LEFT", centred.x),
                                 settings.integer("MAINVIEW", "TOP", centred.y)};
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Normal;
    setup.title = std::string(texts::kGameWindowTitle);
    setup.clientSize = CPictFrame::kClientSize;
    setup.parent = &mainFrame;
    // The same rule as the panels': a bad settings file never puts the game off screen.
    setup.position = KeepInsideOrFallBack(stored, centred, client);
    return setup;
}

// What a Window menu entry needs of the game, besides a quiet picture (no title,
// ending or dissolve).
enum WindowNeed : unsigned {
    kDayPhase = 1u << 0,        // a phase of the day that has panels: not a section read alone
    kNoAnnouncement = 1u << 1,  // the announce window is hidden
    kCharacterScene = 1u << 2,  // someone is current and no event fills the day
    kPanelHidden = 1u << 3,
    kClosedByPlayer = 1u << 4,  // the player closed the panel with its close box
};

enum class Opening {
    Quietly,           // shown without activation, as it is
    RefreshedQuietly,  // brought up to the current character first
    Reopened,          // shown and activated; the player's close is forgotten
};

// One row of the Window menu. needs is an OR of WindowNeed bits, hence unsigned and not the enum;
// a condition whose bit is absent is not tested.
struct WindowEntry {
    platform::CommandId id;
    PlacedPanel panel;
    unsigned needs;
    Opening opening;
};

// The shared sets add up bit by bit: 1 + 2 + 8 = 11 here, and 11 + 4 = 15 for the character
// panels.
constexpr unsigned kDayPanel = kDayPhase | kNoAnnouncement | kPanelHidden;
constexpr unsigned kCharacterPanel = kDayPanel | kCharacterScene;

// The message window and the album ask for the player's close instead of kPanelHidden, so being
// hidden is not enough to offer them. The album is the one entry that ignores the announce window.
constexpr WindowEntry kWindowEntries[] = {
    {kMapCommand, PlacedPanel::Map, kDayPanel, Opening::Quietly},
    {kGuideCommand, PlacedPanel::Guide, kDayPanel, Opening::Quietly},
    {kDiaryCommand, PlacedPanel::Diary, kCharacterPanel, Opening::RefreshedQuietly},
    {kPhotoCommand, PlacedPanel::Photo, kCharacterPanel, Opening::RefreshedQuietly},
    {kProfileCommand, PlacedPanel::Profile, kCharacterPanel, Opening::Quietly},
    {kMessageCommand, PlacedPanel::Message, kNoAnnouncement | kClosedByPlayer, Opening::Reopened},
    {kAlbumCommand, PlacedPanel::Album, kClosedByPlayer, Opening::Reopened},
};

struct MusicEntry {
    platform::CommandId id;
    int mode;
};

constexpr MusicEntry kMusicEntries[] = {
    {kMusicOffCommand, CSoundPlayer::kMusicOff},
    {kWaveMusicCommand, CSoundPlayer::kWaveMusic},
    {kMidiMusicCommand, CSoundPlayer::kMidiMusic},
};

// Gives a pointer into the constant table, or null when the command is not in it. Callers spell
// out Entry because a span's element type cannot be deduced from a plain array.
template <typename Entry>
const Entry* EntryFor(std::span<const Entry> entries, platform::CommandId command) {
    const auto found = std::ranges::find(entries, command, &Entry::id);
    return found == entries.end() ? nullptr : &*found;
}

// The flag a panel's close box sets; only the message window and the album keep one.
bool ClosedByPlayer(const PanelSet& panels, PlacedPanel panel) {
    if (panel == PlacedPanel::Message) return panels.Message().userClosed;
    if (panel == PlacedPanel::Album) return panels.Album().userClosed;
    return false;
}

// Tests what holds for all entries first, then only the conditions whose bits the entry sets. The
// message entry, 2 + 16 = 18, skips the phase, character and visibility tests.
bool Meets(const GameQuery& game, const WindowEntry& entry) {
    const PanelSet& panels = game.Panels();
    const CPanelDlg* panel = panels.PanelFor(entry.panel);
    if (!panel || !panels.Made()) return false;  // the panels are not made yet
    if (game.TitleShown() || game.EndingShown() || game.Dissolving()) return false;
    const CPictDoc& doc = game.Document();
    const auto needs = [&entry](WindowNeed need) { return (entry.needs & need) != 0; };
    if (needs(kDayPhase) &&
        (doc.Phase() == DayPhase::Morning || doc.Phase() == DayPhase::Monologue ||
         doc.Phase() == DayPhase::Doorbell))
        return false;
    if (needs(kNoAnnouncement) && panels.Announce().isVisible()) return false;
    // -1 means nobody is current, so there would be no character to show.
    if (needs(kCharacterScene) && (doc.hasDayEvent != 0 || doc.currentCharacter == -1))
        return false;
    if (needs(kPanelHidden) && panel->isVisible()) return false;
    if (needs(kClosedByPlayer) && !ClosedByPlayer(panels, entry.panel)) return false;
    return true;
}

// Relies on Meets having passed for the entry: the panel pointer is dereferenced without a null
// test.
void Open(PanelSet& panels, const WindowEntry& entry) {
    CPanelDlg& panel = *panels.PanelFor(entry.panel);
    switch (entry.opening) {
        case Opening::Quietly:
            if (!panel.isVisible()) panel.showWithoutActivation();
            break;
        case Opening::RefreshedQuietly:
            if (panel.isVisible()) break;
            // Refreshed before it is shown, so that it does not come up with an earlier
            // character's contents.
            panel.Refresh();
            panel.showWithoutActivation();
            break;
        case Opening::Reopened:
            if (!panel.isVisible()) panel.show();
            // Clearing the flag also disables the entry again, since Meets requires it for these
            // two panels.
            if (entry.panel == PlacedPanel::Message) panels.Message().userClosed = false;
            if (entry.panel == PlacedPanel::Album) panels.Album().userClosed = false;
            break;
    }
}

}  // namespace

CPictFrame::CPictFrame(platform::Window& mainFrame, const platform::Settings& settings)
    : platform::Window(mainFrame.desktop(), GameWindowSetup(mainFrame, settings)) {}

// Looks among the children each time, so no pointer is kept that could outlive the view. Children
// of other types are skipped.
CPictView* CPictFrame::ActiveView() const {
    for (platform::Window* child : children())
        if (auto* view = dynamic_cast<CPictView*>(child)) return view;
    return nullptr;
}

bool CPictFrame::HandlesCommand(platform::CommandId command) {
    return EntryFor<WindowEntry>(kWindowEntries, command) ||
           EntryFor<MusicEntry>(kMusicEntries, command);
}

bool CPictFrame::IsCommandEnabled(platform::CommandId command) const {
    CPictView* view = ActiveView();
    if (!view) return false;
    // The view is passed on as the GameQuery that Meets reads the game's state from.
    if (const WindowEntry* entry = EntryFor<WindowEntry>(kWindowEntries, command))
        return Meets(*view, *entry);
    if (const MusicEntry* entry = EntryFor<MusicEntry>(kMusicEntries, command))
        return view->Sound() && view->Sound()->MusicModeEnabled(entry->mode);
    return false;
}

// Only the music table is searched, so a Window entry never carries a check mark.
bool CPictFrame::IsCommandChecked(platform::CommandId command) const {
    const CPictView* view = ActiveView();
    const MusicEntry* entry = EntryFor<MusicEntry>(kMusicEntries, command);
    return view && entry && view->Sound() && view->Sound()->MusicModeChecked(entry->mode);
}

bool CPictFrame::OnCommand(platform::CommandId command) {
    if (!HandlesCommand(command)) return false;
    CPictView* view = ActiveView();
    // A disabled command still counts as handled: true tells the caller that it belongs to these
    // menus, though nothing was done.
    if (!view || !IsCommandEnabled(command)) return true;
    if (const WindowEntry* entry = EntryFor<WindowEntry>(kWindowEntries, command)) {
        Open(view->Panels(), *entry);
    } else if (const MusicEntry* music = EntryFor<MusicEntry>(kMusicEntries, command)) {
        // Sound() is not null here, because IsCommandEnabled has just required it for a music
        // command.
        view->Sound()->ChooseMusicMode(music->mode);
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/autoplay_offers.h"

#include <array>

#include "app/drive/game_drive_target.h"
#include "panels/select_dlg.h"
#include "state/character_record.h"
#include "view/game_query.h"
#include "view/panel_set.h"
#include "view/pict_view.h"

namespace drive {
namespace {

// Where a person would click, in client coordinates of each panel: inside every hit
// range, whatever its exact edges.
constexpr platform::Point kTitleClick{320, 240};
// Indexed from 0, but offered as choices 1 to 3; the topic rows and ways of leaving follow the
// same numbering.
constexpr std::array<platform::Point, 3> kAnswerBars = {{{120, 17}, {120, 40}, {120, 63}}};
constexpr platform::Point kTicketButton{224, 117};
constexpr platform::Point kAnnounceConfirm{140, 117};
constexpr std::array<platform::Point, 3> kTopicRows = {{{140, 116}, {140, 140}, {140, 164}}};
// The third point is used only when the time-up panel has its third way available.
constexpr std::array<platform::Point, 3> kWaysOfLeaving = {{{53, 122}, {140, 122}, {227, 122}}};
constexpr platform::Point kPagerUp{208, 70};  // the middle of a round key
constexpr platform::Point kPagerDown{235, 70};
constexpr platform::Point kPagerConfirm{224, 117};
constexpr platform::Point kBackButton{278, 22};
constexpr platform::Point kMessageText{200, 60};
constexpr platform::Point kAlbumBack{259, 248};
// The middle of each character's plate on the select window.
constexpr std::array<platform::Point, kCharacterCount> kPlates = {{{190, 41},
                                                                   {86, 41},
                                                                   {190, 65},
                                                                   {294, 41},
                                                                   {190, 89},
                                                                   {294, 65},
                                                                   {86, 65},
                                                                   {86, 89},
                                                                   {294, 89},
                                                                   {294, 113},
                                                                   {86, 113},
                                                                   {190, 113}}};

}  // namespace

// Reads the live panels at each call and appends offers panel by panel, so a list goes stale as
// soon as a click changes what is shown. The tests are independent: several visible panels all add
// their offers to the same list.
std::vector<Offer> OffersNow(const GameDriveTarget& target) {
    std::vector<Offer> offered;
    const GameQuery& g = target.session()->View();
    const PanelSet& panels = g.Panels();
    // While a voice clip the story waits for plays, the player's clicks are held back.
    if (g.InputHeld()) return offered;
    // Returning here keeps panels that are visible behind the title out of the list.
    if (g.TitleShown()) {
        offered.push_back({GameDriveTarget::kViewSection, kTitleClick, "the title"});
        return offered;
    }
    // A section without a window counts as not shown, so the null test must come before isVisible.
    const auto shown = [&target](const char* section) {
        const platform::Window* window = target.windowFor(section);
        return window && window->isVisible();
    };
    if (shown("ANSWER")) {
        for (int bar = 0; bar < 3; ++bar)
            offered.push_back({"ANSWER", kAnswerBars[bar], "answer", bar + 1});
    }
    if (shown("TICKET")) offered.push_back({"TICKET", kTicketButton, "ticket"});
    if (shown("ANOUNCE")) offered.push_back({"ANOUNCE", kAnnounceConfirm, "announcement"});
    if (shown("TOPIC")) {
        for (int row = 0; row < 3; ++row)
            offered.push_back({"TOPIC", kTopicRows[row], "topic", row + 1});
    }
    if (shown("TIMEISUP")) {
        // With two ways the loop stops before the third point, and the choices are 1 and 2.
        const int ways = panels.TimeUp().ThirdAvailable() ? 3 : 2;
        for (int way = 0; way < ways; ++way)
            offered.push_back({"TIMEISUP", kWaysOfLeaving[way], "way of leaving", way + 1});
    }
    if (shown("POKEBELL")) {
        // The page counts from 0. With three messages, page 0 offers only the down arrow, page 1
        // both arrows and page 2 only the up arrow; the button is offered on each of them.
        const int page = panels.Pager().MessageIndex();
        if (page > 0) offered.push_back({"POKEBELL", kPagerUp, "pager's up arrow"});
        if (page + 1 < static_cast<int>(panels.Pager().Messages().size()))
            offered.push_back({"POKEBELL", kPagerDown, "pager's down arrow"});
        offered.push_back({"POKEBELL", kPagerConfirm, "pager's button"});
    }
    if (shown("TWOSHOT")) {
        // Go depends on the command panel reporting it live, while back is offered whenever the
        // panel shows, so this panel never leaves the list empty.
        if (panels.Command().GoLive()) offered.push_back({"TWOSHOT", kGoButton, "go"});
        offered.push_back({"TWOSHOT", kBackButton, "back"});
    }
    if (shown("SELECT")) {
        // Busy and met plates can be picked too; only go refuses them.
        for (int c = 0; c < kCharacterCount; ++c) {
            // A plate in a state other than these three gets no offer. The choice here is the
            // character number itself, from 0, unlike the bars and rows that count from 1.
            const int state = panels.Select().PlateState(c);
            if (state == CSelectDlg::kFree || state == CSelectDlg::kBusy ||
                state == CSelectDlg::kMet)
                offered.push_back({"SELECT", kPlates[c], "plate", c});
        }
    }
    // The album is opened only by the noise; the way back is the player's choice.
    if (shown("ALBUM")) offered.push_back({"ALBUM", kAlbumBack, "album's back button"});
    // A visible message window is not enough: until its interpreter is ready to advance, it adds
    // no offer.
    if (shown("MESSAGE") && panels.Message().Interpreter().AdvanceReady())
        offered.push_back({"MESSAGE", kMessageText, "message window"});
    // The list can be empty here too, for instance when the message window alone shows and is not
    // ready, so a caller must check before picking from it.
    return offered;
}

}  // namespace drive

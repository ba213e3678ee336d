// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/panel_placement.h"

#include <algorithm>

#include "platform/sys/settings.h"

namespace {

using Rule = DefaultCoordinate::Rule;
using P = PlacedPanel;

// Works out where each panel's top-left corner goes. The small builders below fill a table with
// one default rule per axis, and PlacePanel turns a row's two rules into pixels through
// Coordinate. That default serves twice, as the value the settings lookup falls back on and as the
// replacement for a coordinate out of range. Nothing is kept between calls, but the rows must stay
// in an order that puts a panel before those whose default uses its height.
constexpr DefaultCoordinate kCentred{};
constexpr DefaultCoordinate Share(double share, int offset = 0) {
    return {Rule::Share, share, offset};
}
constexpr DefaultCoordinate ShareBelow(double share, PlacedPanel other) {
    return {Rule::Share, share, 0, true, other};
}
constexpr DefaultCoordinate FarEdge(int offset) {
    return {Rule::FarEdge, 0, offset};
}

// A 1024 x 768 desktop at 0,0 becomes 10,10 with size 1004 x 748.
platform::Rect ShrunkDesktop(const platform::Rect& d) {
    return {d.x + 10, d.y + 10, d.width - 20, d.height - 20};
}

int Coordinate(const DefaultCoordinate& rule, bool horizontal, const platform::Rect& frame,
               const PlacementArea& area, const platform::Rect& shrunk,
               const std::function<int(PlacedPanel)>& heightOf) {
    const platform::Rect& c = area.desktop;
    const int extent = horizontal ? shrunk.width : shrunk.height;
    switch (rule.rule) {
        // With a 1024 wide desktop at 0 and a frame 301 wide this gives 512 - 150 = 362; one joint
        // division, (1024 - 301) / 2, would give 361.
        case Rule::Centred:
            // Each half is taken on its own, as integer halves rounding towards zero.
            if (horizontal) return (c.x + c.right()) / 2 + (frame.x - frame.right()) / 2;
            return (c.y + c.bottom()) / 2 + (frame.y - frame.bottom()) / 2 - area.captionHeight;
        case Rule::Share: {
            const double other = rule.plusOtherHeight ? heightOf(rule.other) : 0;
            // The other height joins before the cut to whole pixels: 748 * 0.3 + 200 = 424.4 gives
            // 424.
            return static_cast<int>(extent * rule.share + other) + rule.offset;
        }
        case Rule::FarEdge:
            // Subtracts the width on either axis, so the rule fits x only.
            return extent - frame.width - rule.offset;
    }
    return 0;
}

}  // namespace

// clang-format off
const std::array<PanelPlacementRow, 15> kPanelPlacement = {{
    {"ANOUNCE",  P::Announce, kCentred, kCentred},
    {"POKEBELL", P::Pager, kCentred, kCentred},
    {"TOPIC",    P::Top, kCentred, kCentred},
    {"TIMEISUP", P::TimeUp, kCentred, kCentred},
    {"PROFILE",  P::Profile, Share(0, 20), Share(0.3)},
    {"DIARY",    P::Diary, Share(0, 20), ShareBelow(0.3, P::Profile)},
    {"CATALOG",  P::Photo, FarEdge(20), Share(0.25)},
    {"TWOSHOT",  P::Command, Share(0.35), Share(0.7)},
    {"SELECT",   P::Select, Share(0.35), Share(0.7)},
    {"MESSAGE",  P::Message, Share(0.35), Share(0.7)},
    {"ANSWER",   P::Answer, Share(0.35, 100), Share(0.7, -110)},
    {"TICKET",   P::Date, kCentred, kCentred},
    {"PLACE",    P::Guide, Share(0, 20), Share(0.1)},
    {"MAP",      P::Map, Share(0, 20), ShareBelow(0.1, P::Guide)},
    {"ALBUM",    P::Album, Share(0, 20), Share(0.1)},
}};

// Each panel must appear once: one left out would still be placed but never stored, and a short
// list would be padded with Announce, the enum's zero value.
const std::array<PlacedPanel, 15> kPanelStoringOrder = {
    P::Map, P::Guide, P::Select, P::Photo, P::Diary, P::Answer, P::Date, P::Message,
    P::Profile, P::Command, P::Announce, P::Pager, P::Top, P::TimeUp, P::Album};
// clang-format on

const PanelPlacementRow& PlacementRowFor(PlacedPanel panel) {
    // The result is used without a test for "not found", so every PlacedPanel needs a row in the
    // table.
    return *std::ranges::find(kPanelPlacement, panel, &PanelPlacementRow::panel);
}

platform::Point KeepInsideOrFallBack(platform::Point stored, platform::Point fallback,
                                     const platform::Rect& area) {
    const platform::Rect shrunk = ShrunkDesktop(area);
    // The axes are judged apart: on a 1024 x 768 desktop a stored 1200,300 keeps its 300 and takes
    // only x from the fallback. The fallback itself is not checked.
    return {stored.x >= shrunk.x && stored.x <= shrunk.right() ? stored.x : fallback.x,
            stored.y >= shrunk.y && stored.y <= shrunk.bottom() ? stored.y : fallback.y};
}

platform::Point PlacePanel(const PanelPlacementRow& row, const platform::Rect& frame,
                           const PlacementArea& area, const platform::Settings& settings,
                           const std::function<int(PlacedPanel)>& heightOf) {
    const platform::Rect shrunk = ShrunkDesktop(area.desktop);
    const platform::Point fallback{Coordinate(row.x, true, frame, area, shrunk, heightOf),
                                   Coordinate(row.y, false, frame, area, shrunk, heightOf)};
    const platform::Point stored{settings.integer(row.section, "LEFT", fallback.x),
                                 settings.integer(row.section, "TOP", fallback.y)};
    // Takes the full desktop, since the function shrinks it itself; passing the shrunk one would
    // take the margin off twice.
    return KeepInsideOrFallBack(stored, fallback, area.desktop);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/core/geometry.h"

namespace platform {
class Settings;
}

// The panels whose positions are kept, one settings section each.
enum class PlacedPanel {
    Announce,
    Pager,
    Top,
    TimeUp,
    Profile,
    Diary,
    Photo,
    Command,
    Select,
    Message,
    Answer,
    Date,
    Guide,
    Map,
    Album,
};

// How a default coordinate is found when no usable position is stored. Vw and Vh are
// the width and height of the desktop shrunk by 10 pixels on every side.
struct DefaultCoordinate {
    enum class Rule {
        Centred,  // on the desktop's centre line; vertically one caption height above it
        Share,    // share of Vw or Vh, plus the height of another panel, plus offset
        FarEdge,  // Vw less the panel's width less offset
    };
    Rule rule = Rule::Centred;
    double share = 0;
    int offset = 0;
    bool plusOtherHeight = false;
    PlacedPanel other = PlacedPanel::Announce;
};

struct PanelPlacementRow {
    std::string_view section;
    PlacedPanel panel;
    DefaultCoordinate x;
    DefaultCoordinate y;
};

// In the order the panels are placed: a default may use a panel placed before it.
extern const std::array<PanelPlacementRow, 15> kPanelPlacement;
// In the order the positions are stored when the game ends.
extern const std::array<PlacedPanel, 15> kPanelStoringOrder;

const PanelPlacementRow& PlacementRowFor(PlacedPanel panel);

struct PlacementArea {
    platform::Rect desktop;
    int captionHeight = 0;
};

// A stored top-left corner, each coordinate replaced by its fallback when it lies
// outside area shrunk by 10 pixels on every side (its edges still count). A position
// from another desktop size, or a hand-edited one, must not hide a window off screen;
// a corner inside is kept even if the window then reaches past the edge.
platform::Point KeepInsideOrFallBack(platform::Point stored, platform::Point fallback,
                                     const platform::Rect& area);

// Where a panel whose outer rectangle is frame goes: the stored "LEFT" and "TOP" of its
// section, each replaced by its default when it lies outside the shrunk desktop.
// heightOf answers the outer height of another panel.
platform::Point PlacePanel(const PanelPlacementRow& row, const platform::Rect& frame,
                           const PlacementArea& area, const platform::Settings& settings,
                           const std::function<int(PlacedPanel)>& heightOf);

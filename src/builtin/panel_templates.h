// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "builtin/texts.h"
#include "platform/core/geometry.h"

// Dialog template numbers of the panels.
enum class PanelTemplateId {
    Map = 132,
    Guide = 136,
    Select = 142,
    Diary = 144,
    Photo = 147,
    Message = 151,
    Profile = 164,
    Command = 165,
    Answer = 168,
    Announce = 175,
    Pager = 192,
    Top = 227,
    TimeUp = 229,
    Date = 230,
    Album = 248,
};

// A part image of a panel's skin and where it goes on the panel's surface.
struct SkinImage {
    std::string_view name;
    platform::Point at;
};

// What a panel's window is made from: its caption (empty for none), whether it
// has a close box, its fixed client size, and the surface its skin is loaded into.
// Images that change with the panel's state are drawn by the panel itself.
struct PanelTemplate {
    PanelTemplateId id;
    Text caption;
    bool closeBox;
    platform::Size clientSize;
    platform::Size surfaceSize;
    std::array<SkinImage, 2> skin;  // unused entries have an empty name
};

const PanelTemplate& FindPanelTemplate(PanelTemplateId id);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/panel_names.h"

#include <array>
#include <utility>

namespace drive {
namespace {

// The settings sections keep the old short names; the panels are known by these.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kPanelNames = {{
    {"TWOSHOT", "command window"},
    {"CATALOG", "photo"},
    {"PLACE", "town guide"},
    {"SELECT", "select window"},
    {"MAP", "town map"},
    {"DIARY", "diary"},
    {"PROFILE", "profile"},
    {"MESSAGE", "message window"},
    {"ANSWER", "answer window"},
    {"TICKET", "date window"},
    {"ANOUNCE", "announce window"},
    {"POKEBELL", "pager"},
    {"TOPIC", "top window"},
    {"TIMEISUP", "time-up window"},
    {"ALBUM", "album"},
    {"VIEW", "picture area"},
}};

}  // namespace

std::string_view PanelNameOf(std::string_view section) {
    for (const auto& [known, name] : kPanelNames)
        if (known == section) return name;
    return {};
}

}  // namespace drive

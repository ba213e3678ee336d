// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace drive {

// What a scenario author calls the window of a settings section ("TWOSHOT" is the
// command window); "VIEW" is the picture area. Empty for an unknown section.
std::string_view PanelNameOf(std::string_view section);

}  // namespace drive

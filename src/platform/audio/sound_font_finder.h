// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The General MIDI soundfont that MIDI playback should use when the user set none:
// Debian's small TimGM6mb (sf2/TimGM6mb.sf2 under `soundsRoot`), then its default-GM
// links (sf2/default-GM.sf2, then sf3/default-GM.sf3), else the first .sf2 or .sf3
// file found below it in name order.
std::optional<std::string> findSoundFont(
    const std::filesystem::path& soundsRoot = "/usr/share/sounds");

}  // namespace platform

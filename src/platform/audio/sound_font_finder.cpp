// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/sound_font_finder.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool isSoundFont(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".sf2" || extension == ".sf3" || extension == ".SF2" || extension == ".SF3";
}

}  // namespace

std::optional<std::string> findSoundFont(const std::filesystem::path& soundsRoot) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The small complete General MIDI set first: the music holds its samples in memory
    // as it plays (17 MB less at the title than the large Fluid set, which sounds no
    // more right for this music). Then an sf2: its instruments are read as plain
    // samples, one at a time as the music asks for them, where an sf3 decodes each
    // instrument's compressed samples whole (a piano can take 95 MB) and takes a
    // second to do it.
    for (const char* preferred : {"sf2/TimGM6mb.sf2", "sf2/default-GM.sf2", "sf3/default-GM.sf3"}) {
        const fs::path candidate = soundsRoot / preferred;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    std::vector<fs::path> found;
    fs::recursive_directory_iterator it(soundsRoot, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (isSoundFont(it->path()) && it->is_regular_file(error)) found.push_back(it->path());
    }
    if (found.empty()) return std::nullopt;
    return std::min_element(found.begin(), found.end())->string();
}

}  // namespace platform

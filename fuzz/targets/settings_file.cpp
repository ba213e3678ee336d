// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file from any bytes. Saving keeps every entry as it was read, and an
// entry the game sets reads back after a save.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sys/settings.h"
#include "support/fuzz_support.h"

namespace {

using Name = std::pair<std::string, std::string>;  // section, entry

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Section and entry names as the lines spell them, looked up whether or not the store
// took them as entries; a name it did not take must simply read as missing both times.
std::vector<Name> NamesIn(std::string_view contents) {
    std::vector<Name> names;
    std::string section;
    while (!contents.empty() && names.size() < 64) {
        const std::size_t end = contents.find('\n');
        const std::string_view line = Trimmed(contents.substr(0, end));
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            section = std::string(Trimmed(line.substr(1, line.find(']') - 1)));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            names.emplace_back(section, std::string(Trimmed(line.substr(0, equals))));
        }
    }
    return names;
}

// Names match without regard to ASCII case, as the store's do.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) {
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents = fuzz::AsText(data, size);
    const auto file = fuzz::WriteScratchFile("settings.ini", contents);
    platform::Settings settings = platform::Settings::open(file);

    const std::vector<Name> names = NamesIn(contents);
    std::vector<std::string> before;
    for (const auto& [section, entry] : names) {
        before.push_back(settings.text(section, entry, "\x01missing"));
        settings.integer(section, entry, -1);
    }

    // What the game writes on exit: a window position and the save folder, the latter
    // given the input's first line as its value.
    const std::string folder(contents.substr(0, contents.find_first_of("\r\n")));
    const bool leftSet = settings.setInteger("MAINVIEW", "LEFT", -120);
    const bool folderSet = settings.setText("File", "SaveFolder", folder);
    if (!leftSet || !folderSet) fuzz::Fail("a plain entry cannot be set");
    if (!settings.save()) fuzz::Fail("the settings cannot be saved");

    const platform::Settings reread = platform::Settings::open(file);
    if (reread.integer("MAINVIEW", "LEFT", 0) != -120 ||
        reread.text("File", "SaveFolder") != folder)
        fuzz::Fail("a set entry does not read back after a save");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [section, entry] = names[i];
        if (SameName(section, "MAINVIEW") && SameName(entry, "LEFT")) continue;
        if (SameName(section, "File") && SameName(entry, "SaveFolder")) continue;
        if (reread.text(section, entry, "\x01missing") != before[i])
            fuzz::Fail("an entry changed in a save");
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "support/scratch_folder.h"

// A scenario of a test's own on the demo's pictures and music: the demo data set copied
// into a folder, its scenario archive replaced by the given entries.
namespace scenario_data {

// UTF-8 lines as a script file holds them: CP932, each ended by CR LF.
inline std::string Cp932Lines(const std::vector<std::string>& utf8Lines) {
    std::string text;
    for (const std::string& line : utf8Lines) text += platform::utf8ToCp932(line) + "\r\n";
    return text;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The game's options for the demo data with this scenario archive.
inline harness::GameHarness::Options WithScenario(const ScratchFolder& folder,
                                                  const std::vector<BindWriterEntry>& entries) {
    std::filesystem::copy(harness::DemoDataFolder(), folder.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "BINDDATA" / "Seen.bid");
    WriteBindArchive(folder / "BINDDATA" / "Seen.bid", entries, false);
    harness::GameHarness::Options options;
    options.dataFolder = folder.path();
    return options;
}

}  // namespace scenario_data

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp932.h"
#include "resources/bind_file.h"
#include "resources/bind_writer.h"
#include "state/line_list.h"
#include "support/scratch_folder.h"

// Scripts in the tests are written in UTF-8 and turned into the game's CP932 bytes.
inline std::string Cp932(std::string_view utf8) {
    return platform::utf8ToCp932(utf8);
}

// An entry's bytes: every line converted and ended with CR LF.
inline std::string EntryText(std::initializer_list<std::string_view> utf8Lines) {
    std::string text;
    for (std::string_view line : utf8Lines) text += Cp932(line) + "\r\n";
    return text;
}

// A line list as the loader leaves it: the marker line first, never read by a search.
inline LineList ScriptList(std::initializer_list<std::string_view> utf8Lines) {
    LineList lines = {Cp932("［日付別項目：test")};
    for (std::string_view line : utf8Lines) lines.push_back(Cp932(line));
    return lines;
}

// A scenario archive written into a temporary folder and opened.
class ScenarioArchive {
  public:
    struct Entry {
        std::string name;
        std::string bytes;
    };

    explicit ScenarioArchive(const std::vector<Entry>& entries) {
        std::vector<BindWriterEntry> written;
        for (const Entry& entry : entries) {
            written.push_back({entry.name, {entry.bytes.begin(), entry.bytes.end()}});
        }
        const std::filesystem::path path = folder_ / "Seen.bid";
        opened_ = WriteBindArchive(path, written, false) && archive_.Open(path);
    }

    const CBindFile& archive() const { return archive_; }
    bool opened() const { return opened_; }

  private:
    ScratchFolder folder_;
    CBindFile archive_;
    bool opened_ = false;
};

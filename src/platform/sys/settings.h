// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's settings: integers and strings by section and entry, kept in an
// INI file ("[MAINVIEW]" then "LEFT=120"). Section and entry names match without
// regard to ASCII case, as the old registry store did.
//
// Values are kept as the bytes they were given: game strings are CP932, so the
// file may hold CP932 bytes and is not necessarily valid UTF-8. A value runs from
// just after the first '=' to the end of its line, untrimmed.
//
// The file is read once, when the store is opened; save() writes it back whole
// and atomically. Lines the store does not understand, comments ("; ..." or
// "# ...") and entries nobody asked for are written back as they were.
class Settings {
  public:
    // A missing file gives an empty store that saves to that path. So does a file that
    // is there but cannot be read (not a regular file, no permission, too large), but
    // that one is never written over: save() then writes nothing and answers true.
    static Settings open(const std::filesystem::path& file);
    // For a file that is there but could not be read: the errno of the failure (0 for
    // one that is not a regular file); else nothing.
    std::optional<int> unreadable() const { return unreadable_; }

    int integer(std::string_view section, std::string_view entry, int fallback) const;
    std::string text(std::string_view section, std::string_view entry,
                     std::string_view fallback = {}) const;

    // False, with nothing changed, for a name that cannot be written as INI
    // (empty, with brackets, '=' or a line break, or with spaces at either end)
    // or a value with a line break in it.
    bool setInteger(std::string_view section, std::string_view entry, int value);
    bool setText(std::string_view section, std::string_view entry, std::string_view value);

    // Writes the file, creating its folder; false leaves the old file as it was.
    bool save() const;

    const std::filesystem::path& file() const { return file_; }

  private:
    enum class LineKind { other, section, entry };
    struct Line {
        LineKind kind = LineKind::other;
        std::string raw;      // the line as read, rewritten when the entry changes
        std::string section;  // section header name, or the section an entry is in
        std::string key;
        std::string value;
    };

    explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}
    void parse(std::string_view contents);
    const Line* find(std::string_view section, std::string_view entry) const;
    Line* find(std::string_view section, std::string_view entry);

    std::filesystem::path file_;
    std::vector<Line> lines_;
    std::optional<int> unreadable_;
};

}  // namespace platform

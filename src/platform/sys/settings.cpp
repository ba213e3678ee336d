// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/settings.h"

#include <optional>
#include <utility>

#include "platform/core/text_scan.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/regular_file.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kLargestFile = 1024 * 1024;

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A name survives a write and a read only if the parser gives it back unchanged.
bool writableName(std::string_view name) {
    return !name.empty() && trimmed(name) == name && !hasLineBreak(name) &&
           name.find_first_of("[]=") == std::string_view::npos && name.front() != ';' &&
           name.front() != '#';
}

std::string entryLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

}  // namespace

Settings Settings::open(const fs::path& file) {
    Settings settings(file);
    // Window positions and a folder name; a file far larger, a folder or a FIFO in its
    // place is no settings file, and the defaults stand.
    const FileBytes read = readRegularFile(file, kLargestFile);
    if (read.bytes) {
        settings.parse(*read.bytes);
    } else if (!read.missing()) {
        settings.unreadable_ = read.errorNumber;
    }
    return settings;
}

void Settings::parse(std::string_view contents) {
    std::string currentSection;
    while (!contents.empty()) {
        std::size_t end = contents.find('\n');
        std::string_view raw = contents.substr(0, end);
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        Line line;
        line.raw = std::string(raw);
        std::string_view body = trimmed(raw);
        std::size_t equals = body.find('=');
        if (!body.empty() && body.front() == '[' && body.find(']') != std::string_view::npos) {
            line.kind = LineKind::section;
            currentSection = std::string(trimmed(body.substr(1, body.find(']') - 1)));
            line.section = currentSection;
        } else if (!body.empty() && body.front() != ';' && body.front() != '#' &&
                   equals != std::string_view::npos && !currentSection.empty()) {
            line.kind = LineKind::entry;
            line.section = currentSection;
            line.key = std::string(trimmed(body.substr(0, equals)));
            // The value is everything after '=' on the untrimmed line: a string
            // may end in a blank that matters.
            line.value = std::string(raw.substr(raw.find('=') + 1));
        }
        lines_.push_back(std::move(line));
    }
}

const Settings::Line* Settings::find(std::string_view section, std::string_view entry) const {
    for (const Line& line : lines_)
        if (line.kind == LineKind::entry && sameName(line.section, section) &&
            sameName(line.key, entry))
            return &line;
    return nullptr;
}

Settings::Line* Settings::find(std::string_view section, std::string_view entry) {
    return const_cast<Line*>(std::as_const(*this).find(section, entry));
}

int Settings::integer(std::string_view section, std::string_view entry, int fallback) const {
    const Line* line = find(section, entry);
    if (!line) return fallback;
    std::string_view digits = trimmed(line->value);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    return readWholeNumber(digits, value) ? value : fallback;
}

std::string Settings::text(std::string_view section, std::string_view entry,
                           std::string_view fallback) const {
    const Line* line = find(section, entry);
    return line ? line->value : std::string(fallback);
}

bool Settings::setInteger(std::string_view section, std::string_view entry, int value) {
    return setText(section, entry, std::to_string(value));
}

bool Settings::setText(std::string_view section, std::string_view entry, std::string_view value) {
    if (!writableName(section) || !writableName(entry) || hasLineBreak(value)) return false;

    if (Line* existing = find(section, entry)) {
        existing->value = std::string(value);
        existing->raw = entryLine(existing->key, value);
        return true;
    }

    Line line{LineKind::entry, entryLine(entry, value), std::string(section), std::string(entry),
              std::string(value)};
    // A new entry goes after the last entry of its section (or its header), so
    // blank lines and comments between sections stay where they were.
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind != LineKind::other && sameName(lines_[i].section, section)) after = i;
    if (after) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*after + 1), std::move(line));
        return true;
    }

    if (!lines_.empty() && !trimmed(lines_.back().raw).empty()) lines_.push_back(Line{});
    Line header{LineKind::section, "[" + std::string(section) + "]", std::string(section), {}, {}};
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(line));
    return true;
}

bool Settings::save() const {
    if (unreadable_) return true;
    std::string contents;
    for (const Line& line : lines_) {
        contents += line.raw;
        // The reader takes one CR off a line's end; a line that ends in a CR of its own
        // gets another, so it reads back whole.
        if (!line.raw.empty() && line.raw.back() == '\r') contents += '\r';
        contents += '\n';
    }
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    return replaceFile(file_, contents).ok();
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/name_table.h"

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "builtin/texts.h"
#include "platform/sys/regular_file.h"
#include "platform/text/cp932.h"

namespace {

// The built-in names.
constexpr std::array<Text, NameTable::kNameCount> kBuiltInNames = {
    texts::kNameHaruna, texts::kNameNatsuki,  texts::kNameAkiho,  texts::kNameFuyumi,
    texts::kNameYukino, texts::kNameSakurako, texts::kNameFuka,   texts::kNameRinko,
    texts::kNameShiori, texts::kNameYui,      texts::kNameMakoto, texts::kNameAyane,
    texts::kNameMaster, texts::kNameYutaro,   texts::kNameMother,
};

// The names, then the two surnames: 17 lines.
constexpr std::size_t kLineCount = NameTable::kNameCount + 2;
constexpr int kDesignatedCharacters = 12;
constexpr std::size_t kLargestFile = 4096;

// True when text is exactly that many double-byte characters, so 3 characters need 6 bytes.
// Stepping by two looks at the lead positions only; a single-byte character standing at one of
// them fails the test.
bool IsFullWidth(std::string_view text, std::size_t characters) {
    if (text.size() != 2 * characters) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (!platform::isCp932LeadByte(text[i])) return false;
    }
    return true;
}

// The name must not be empty, since its first byte is read unchecked; LoadFromText rejects blank
// lines before it calls this.
std::string_view FirstCharacter(std::string_view name) {
    return name.substr(0, platform::isCp932LeadByte(name[0]) ? 2 : 1);
}

// The lines of the file without their CR LF; a last line without a line end counts too.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into text, so they are valid only as long as the caller's buffer.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without a line end this is npos, and substr then takes all that is left.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string Refusal(std::string_view reason) {
    std::string message(reason);
    message += '\n';
    message += texts::kNamesBuiltInKept;
    return message;
}

}  // namespace

NameTable::NameTable()
    : defaultSurname_(texts::kDefaultSurname), fixedSurname_(texts::kFixedSurname) {
    for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = kBuiltInNames[i];
}

const std::string& NameTable::Name(int index) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNoName;
    return index >= 0 && index < kNameCount ? names_[static_cast<std::size_t>(index)] : kNoName;
}

bool NameTable::LoadFromText(std::string_view cp932Text, std::string& problem) {
    const std::vector<std::string_view> lines = SplitLines(cp932Text);
    if (lines.size() != kLineCount) {
        problem = Refusal(texts::kNamesWrongLineCount);
        return false;
    }
    // A line end after the last line adds no line, but a blank line inside the file counts as one
    // and can bring the total to 17, so each line is checked too. The code below relies on this.
    for (std::string_view line : lines) {
        if (line.empty()) {
            problem = Refusal(texts::kNamesWrongLineCount);
            return false;
        }
    }
    std::set<std::string_view> initials;
    for (int i = 0; i < kDesignatedCharacters; ++i) {
        // insert answers false in second when an earlier name already starts with the same
        // character, whether that is one byte or two.
        if (!initials.insert(FirstCharacter(lines[static_cast<std::size_t>(i)])).second) {
            problem = Refusal(texts::kNamesSameInitials);
            return false;
        }
    }
    const std::string_view defaultSurname = lines[kNameCount];
    const std::string_view fixedSurname = lines[kNameCount + 1];
    // Both defaults must be three full-width characters, while the fixed surname below must be
    // two.
    if (!IsFullWidth(lines[kProtagonist], 3) || !IsFullWidth(defaultSurname, 3)) {
        problem = Refusal(texts::kNamesBadDefaultNames);
        return false;
    }
    if (!IsFullWidth(fixedSurname, 2)) {
        problem = Refusal(texts::kNamesBadFixedSurname);
        return false;
    }

    // Nothing is assigned until every check has passed, which is what keeps the old table whole on
    // a refusal. The assignments copy the bytes, so the table does not depend on cp932Text
    // afterwards.
    for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = lines[i];
    defaultSurname_ = defaultSurname;
    fixedSurname_ = fixedSurname;
    return true;
}

bool NameTable::LoadFromFile(const std::filesystem::path& path, std::string& problem) {
    // A FIFO or a device planted in place of the file is refused at once, not waited on.
    const std::optional<std::string> text = platform::readRegularFile(path, kLargestFile).bytes;
    if (!text) {
        problem = Refusal(texts::kNamesUnreadable);
        return false;
    }
    return LoadFromText(*text, problem);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/name_table.h"

#include <optional>
#include <set>
#include <vector>

#include "platform/sys/regular_file.h"
#include "platform/text/cp932.h"

namespace {

// The built-in names, CP932 bytes.
const NameTable::Names kBuiltInNames = {
    "\x8F\x74\x8D\xD8",                  // 春菜
    "\x89\xC4\x8A\xF3",                  // 夏希
    "\x8F\x48\x95\xE4",                  // 秋穂
    "\x93\x7E\x94\xFC",                  // 冬美
    "\x90\xE1\x94\x54",                  // 雪乃
    "\x8D\xF7\x8E\x71",                  // 桜子
    "\x95\x96\x89\xD4",                  // 楓花
    "\x99\x7A\x8E\x71",                  // 凛子
    "\x8E\x8D\x90\x44",                  // 詩織
    "\x8C\x8B\x88\xDF",                  // 結衣
    "\x90\x5E\x8B\xD5",                  // 真琴
    "\x88\xBB\x89\xB9",                  // 綾音
    "\x83\x7D\x83\x58\x83\x5E\x81\x5B",  // マスター
    "\x97\x49\x91\xBE\x98\x59",          // 悠太郎
    "\x95\xEA\x82\xB3\x82\xF1",          // 母さん
};
constexpr std::string_view kBuiltInDefaultSurname = "\x8F\xAC\x91\x81\x90\xEC";  // 小早川
constexpr std::string_view kBuiltInFixedSurname = "\x94\x92\x90\xCE";            // 白石

// "名前表 NAMES.TXT を読み込めませんでした。"
constexpr std::string_view kUnreadable =
    "\x96\xBC\x91\x4F\x95\x5C NAMES.TXT "
    "\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "\x42";
// "名前表 NAMES.TXT には、空でない行がちょうど17行必要です。"
constexpr std::string_view kWrongLineCount =
    "\x96\xBC\x91\x4F\x95\x5C NAMES.TXT "
    "\x82\xC9\x82\xCD\x81\x41\x8B\xF3\x82\xC5\x82\xC8\x82\xA2\x8D\x73\x82\xAA\x82\xBF\x82\xE5\x82"
    "\xA4\x82\xC7"
    "17\x8D\x73\x95\x4B\x97\x76\x82\xC5\x82\xB7\x81\x42";
// "名前表 NAMES.TXT：1行目から12行目の名前は、頭文字がすべて異なる必要があります。"
constexpr std::string_view kSameInitials =
    "\x96\xBC\x91\x4F\x95\x5C NAMES.TXT\x81\x46"
    "1\x8D\x73\x96\xDA\x82\xA9\x82\xE7"
    "12\x8D\x73\x96\xDA\x82\xCC\x96\xBC\x91\x4F\x82\xCD\x81\x41\x93\xAA\x95\xB6\x8E\x9A\x82\xAA\x82"
    "\xB7\x82\xD7\x82\xC4\x88\xD9\x82\xC8\x82\xE9\x95\x4B\x97\x76\x82\xAA\x82\xA0\x82\xE8\x82\xDC"
    "\x82\xB7\x81\x42";
// "名前表 NAMES.TXT：主人公の名前と既定の姓は、全角3文字で書いてください。"
constexpr std::string_view kBadDefaultNames =
    "\x96\xBC\x91\x4F\x95\x5C "
    "NAMES."
    "TXT\x81\x46\x8E\xE5\x90\x6C\x8C\xF6\x82\xCC\x96\xBC\x91\x4F\x82\xC6\x8A\xF9\x92\xE8\x82\xCC"
    "\x90\xA9\x82\xCD\x81\x41\x91\x53\x8A\x70"
    "3\x95\xB6\x8E\x9A\x82\xC5\x8F\x91\x82\xA2\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42";
// "名前表 NAMES.TXT：固定の姓は、全角2文字で書いてください。"
constexpr std::string_view kBadFixedSurname =
    "\x96\xBC\x91\x4F\x95\x5C "
    "NAMES.TXT\x81\x46\x8C\xC5\x92\xE8\x82\xCC\x90\xA9\x82\xCD\x81\x41\x91\x53\x8A\x70"
    "2\x95\xB6\x8E\x9A\x82\xC5\x8F\x91\x82\xA2\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42";
// "組み込みの名前で続けます。"
constexpr std::string_view kBuiltInKept =
    "\x0A\x91\x67\x82\xDD\x8D\x9E\x82\xDD\x82\xCC\x96\xBC\x91\x4F\x82\xC5\x91\xB1\x82\xAF\x82\xDC"
    "\x82\xB7\x81\x42";

constexpr std::size_t kLineCount = NameTable::kNameCount + 2;
constexpr int kDesignatedCharacters = 12;
constexpr std::size_t kLargestFile = 4096;

bool IsFullWidth(std::string_view text, std::size_t characters) {
    if (text.size() != 2 * characters) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (!platform::isCp932LeadByte(text[i])) return false;
    }
    return true;
}

std::string_view FirstCharacter(std::string_view name) {
    return name.substr(0, platform::isCp932LeadByte(name[0]) ? 2 : 1);
}

// The lines of the file without their CR LF; a last line without a line end counts too.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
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
    message += kBuiltInKept;
    return message;
}

}  // namespace

NameTable::NameTable()
    : names_(kBuiltInNames),
      defaultSurname_(kBuiltInDefaultSurname),
      fixedSurname_(kBuiltInFixedSurname) {}

const std::string& NameTable::Name(int index) const {
    static const std::string kNoName;
    return index >= 0 && index < kNameCount ? names_[static_cast<std::size_t>(index)] : kNoName;
}

bool NameTable::LoadFromText(std::string_view cp932Text, std::string& problem) {
    const std::vector<std::string_view> lines = SplitLines(cp932Text);
    if (lines.size() != kLineCount) {
        problem = Refusal(kWrongLineCount);
        return false;
    }
    for (std::string_view line : lines) {
        if (line.empty()) {
            problem = Refusal(kWrongLineCount);
            return false;
        }
    }
    std::set<std::string_view> initials;
    for (int i = 0; i < kDesignatedCharacters; ++i) {
        if (!initials.insert(FirstCharacter(lines[static_cast<std::size_t>(i)])).second) {
            problem = Refusal(kSameInitials);
            return false;
        }
    }
    const std::string_view defaultSurname = lines[kNameCount];
    const std::string_view fixedSurname = lines[kNameCount + 1];
    if (!IsFullWidth(lines[kProtagonist], 3) || !IsFullWidth(defaultSurname, 3)) {
        problem = Refusal(kBadDefaultNames);
        return false;
    }
    if (!IsFullWidth(fixedSurname, 2)) {
        problem = Refusal(kBadFixedSurname);
        return false;
    }

    for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = lines[i];
    defaultSurname_ = defaultSurname;
    fixedSurname_ = fixedSurname;
    return true;
}

bool NameTable::LoadFromFile(const std::filesystem::path& path, std::string& problem) {
    // A FIFO or a device planted in place of the file is refused at once, not waited on.
    const std::optional<std::string> text = platform::readRegularFile(path, kLargestFile).bytes;
    if (!text) {
        problem = Refusal(kUnreadable);
        return false;
    }
    return LoadFromText(*text, problem);
}

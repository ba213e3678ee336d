#include "app/command_line.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kSavedGameExtension = ".kva";

bool SameLetterIgnoringCase(char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

}  // namespace

std::string LastFileFromArguments(const std::vector<std::string>& operands) {
    std::string text;
    for (const std::string& operand : operands) {
        if (!text.empty()) text += ' ';
        text += operand;
    }
    // A '.' is never the second byte of a CP932 or UTF-8 character, so a byte-wise search
    // finds only a real extension in either encoding.
    const auto found = std::search(text.begin(), text.end(), kSavedGameExtension.begin(),
                                   kSavedGameExtension.end(), SameLetterIgnoringCase);
    if (found != text.end()) {
        text.erase(found + static_cast<std::ptrdiff_t>(kSavedGameExtension.size()), text.end());
    }
    return text;
}

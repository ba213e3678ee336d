// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

namespace {

// Turns command line text into values for the program: a saved game's path from the loose
// operands, and a bounded number from an option's text. The two functions share no state.
constexpr std::string_view kSavedGameExtension = ".kva";

bool SameLetterIgnoringCase(char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

}  // namespace

std::string LastFileFromArguments(const std::vector<std::string>& operands) {
    // An unquoted path split at its blanks is put together again: "My", "Game.KVA", "x" become "My
    // Game.KVA x", then "My Game.KVA".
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

std::optional<long long> WholeNumberArgument(std::string_view text, long long low, long long high) {
    // from_chars would take a leading minus, so the first character must be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops at the x, short of the end; a number too large for long long sets error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

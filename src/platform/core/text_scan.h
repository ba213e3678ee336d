// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// Words and numbers in the plain-text files people write for the program (settings,
// scripts, recipes). A blank is a space or a tab; line ends are the caller's business.
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> blankSeparatedWords(std::string_view s);

// True, with `out` set, only when the whole of `text` is one number: "12x" and ""
// are refused and leave `out` as it was.
template <typename Number>
bool readWholeNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    Number number{};
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end) return false;
    out = number;
    return true;
}

}  // namespace platform

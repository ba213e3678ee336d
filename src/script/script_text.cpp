// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_text.h"

#include <climits>

#include "platform/text/cp932.h"
#include "script/script_words.h"

// Takes CP932 script lines apart without copying: the returned views point into the caller's
// buffer and must not outlive it. TextAfterSeparator relies on FindWord, so it splits only at
// whole characters.
std::size_t FindWord(std::string_view text, std::string_view word) {
    for (std::size_t at = 0; at + word.size() <= text.size();) {
        if (text.compare(at, word.size(), word) == 0) return at;
        // Stepping one byte would find Ａ (82 60) inside the bytes 83 82 60, where 82 is the second
        // half of a character.
        at += platform::isCp932LeadByte(text[at]) ? 2 : 1;
    }
    return std::string_view::npos;
}

std::string_view TextAfterSeparator(std::string_view line) {
    if (const std::size_t wide = FindWord(line, script_words::kFullWidthSpace);
        wide != std::string_view::npos) {
        return line.substr(wide + script_words::kFullWidthSpace.size());
    }
    if (const std::size_t narrow = FindWord(line, " "); narrow != std::string_view::npos) {
        return line.substr(narrow + 1);
    }
    return line;
}

// The two bytes are cut unchecked, so a line already stripped would lose text.
std::string_view WithoutLineEnd(std::string_view line) {
    return line.substr(0, line.size() >= 2 ? line.size() - 2 : 0);
}

int DecimalValue(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Stopping once past INT_MAX keeps value far from long long overflow, however many digits
        // follow.
        if (value <= INT_MAX) value = value * 10 + (text[at] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string_view KeywordOf(std::string_view line) {
    return line.substr(0, CommandKeyword::kSize);
}

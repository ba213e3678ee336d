// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_arguments.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "script/script_words.h"

namespace {

// Cuts a command line into arguments in one pass, taking double-byte characters whole so that a
// trail byte and the byte after it are not mistaken for a full-width space.
constexpr std::size_t kKeywordSize = 8;
bool StartsWithFullWidthSpace(std::string_view text) {
    return text.starts_with(script_words::kFullWidthSpace);
}

}  // namespace

int SplitArguments(std::string_view line, ScriptArguments& args) {
    for (std::string& arg : args) arg.clear();
    // A line of eight bytes or fewer leaves every argument empty and answers 0.
    std::string_view rest = line.size() > kKeywordSize ? line.substr(kKeywordSize) : "";
    if (StartsWithFullWidthSpace(rest)) rest.remove_prefix(2);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    std::size_t current = 0;
    auto append = [&](std::string_view piece) {
        // Past the last argument, current goes on counting and the text is dropped; the return
        // value is capped to match.
        if (current < args.size()) args[current].append(piece);
    };
    for (std::size_t at = 0; at < rest.size();) {
        if (platform::isCp932LeadByte(rest[at]) && at + 1 < rest.size()) {
            if (StartsWithFullWidthSpace(rest.substr(at))) {
                ++current;
            } else {
                append(rest.substr(at, 2));
            }
            at += 2;
        } else {
            if (rest[at] == ' ') {
                // Two spaces in a row leave an empty argument: "A", two spaces, "B" stores "A",
                // "", "B" and answers 2.
                ++current;
            } else {
                append(rest.substr(at, 1));
            }
            ++at;
        }
    }
    return static_cast<int>(std::min(current, args.size() - 1));
}

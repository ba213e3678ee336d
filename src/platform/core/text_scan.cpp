// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/text_scan.h"

#include <algorithm>

namespace platform {

// Trims, then cuts one word off the front until nothing is left; the returned views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> blankSeparatedWords(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trimmed(s)).empty()) {
        const auto end = static_cast<std::size_t>(std::ranges::find_if(s, isBlank) - s.begin());
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return out;
}

}  // namespace platform

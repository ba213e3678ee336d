// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "resources/text_utils.h"
#include "script/script_text.h"

// Reads the lines of a loaded entry one after another. A line the memory reader
// refuses (too long, cut off by the end of the data, or holding a NUL) ends the reading
// as the end of the data does, so nothing is ever read past the bytes loaded.
class MemoryLineReader {
  public:
    explicit MemoryLineReader(std::string_view data) : rest_(data) {}

    // The next line without its last two bytes (its CR LF); false at the end. The view
    // is into the data given.
    bool Next(std::string_view& line) {
        const std::size_t size = MemoryLineSize(rest_);
        if (size == 0) {
            rest_ = {};
            return false;
        }
        line = WithoutLineEnd(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return true;
    }
    bool Next(std::string& line) {
        std::string_view view;
        if (!Next(view)) return false;
        line = view;
        return true;
    }
    // Whether every byte has been read.
    bool AtEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/geometry.h"

namespace platform {

// Small files of numbers and texts: unsigned numbers as little-endian groups of seven
// bits (the high bit set on all but the last), signed ones zig-zagged into them
// (0, -1, 1, -2...), flags as 0 or 1, texts as their length and bytes, and fixed-size
// little-endian numbers where a digest goes.
class CompactWriter {
  public:
    void number(std::uint64_t value);
    void signedNumber(std::int64_t value);
    void flag(bool value) { number(value ? 1 : 0); }
    void point(Point p);
    void text(std::string_view s);
    void fixed(std::uint64_t value, int size);
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

// Reads what CompactWriter wrote, believing no length beyond the bytes that are there.
// The first thing that cannot be read, or is out of its range, spoils the reader:
// everything after reads as zero and empty, and ok() stays false.
class CompactReader {
  public:
    explicit CompactReader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    std::uint64_t number();
    std::int64_t signedNumber();
    bool flag();
    // A signed number within low..high.
    int small(int low, int high);
    Point point();
    // A count of things each at least one byte long: never more than the bytes left.
    std::size_t count();
    std::string text();
    std::uint64_t fixed(std::size_t size);
    // What was read makes no sense: the whole of it is refused.
    void spoil();

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// A fixed-size little-endian number (of at most eight bytes).
std::uint64_t readFixed(std::string_view bytes);

}  // namespace platform

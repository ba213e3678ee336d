// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/compact_bytes.h"

#include <climits>

namespace platform {

// Encodes numbers and texts into a growing byte string and decodes them again. Nothing in the
// bytes says what kind of value comes next, so the reads must follow the order of the writes.
// Signed numbers, flags, counts and text lengths all go through number(), and a failed read moves
// the position to the end, so ok() can be asked once after a run of reads.
void CompactWriter::number(std::uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low eight bits: 300 is written as AC 02.
        bytes_.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<char>(value));
}

void CompactWriter::signedNumber(std::int64_t value) {
    // The right shift spreads the sign into a mask of all ones or zeros: -3 becomes 5, 3 becomes
    // 6.
    number((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void CompactWriter::point(Point p) {
    signedNumber(p.x);
    signedNumber(p.y);
}

void CompactWriter::text(std::string_view s) {
    number(s.size());
    bytes_ += s;
}

void CompactWriter::fixed(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
}

std::uint64_t readFixed(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

void CompactReader::spoil() {
    ok_ = false;
    at_ = bytes_.size();
}

std::uint64_t CompactReader::number() {
    std::uint64_t value = 0;
    // Ten groups at most; running out of bytes, or a tenth byte with its high bit set, ends in
    // spoil().
    for (int shift = 0; shift < 64 && at_ < bytes_.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes_[at_++]);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
    spoil();
    return 0;
}

std::int64_t CompactReader::signedNumber() {
    const std::uint64_t raw = number();
    return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
}

bool CompactReader::flag() {
    const std::uint64_t value = number();
    if (value > 1) spoil();
    return value == 1;
}

int CompactReader::small(int low, int high) {
    const std::int64_t value = signedNumber();
    if (value < low || value > high) spoil();
    // After any failure the result is low, not zero, which keeps it within the caller's range.
    return ok_ ? static_cast<int>(value) : low;
}

Point CompactReader::point() {
    const int x = small(INT_MIN, INT_MAX);
    return {x, small(INT_MIN, INT_MAX)};
}

std::size_t CompactReader::count() {
    const std::uint64_t n = number();
    // Subtracting cannot overflow, as at_ + n could with a huge n.
    if (n > bytes_.size() - at_) {
        spoil();
        return 0;
    }
    return static_cast<std::size_t>(n);
}

std::string CompactReader::text() {
    const std::size_t n = count();
    std::string s(bytes_.substr(at_, n));
    at_ += n;
    return s;
}

std::uint64_t CompactReader::fixed(std::size_t size) {
    if (size > bytes_.size() - at_) {
        spoil();
        return 0;
    }
    const std::uint64_t value = readFixed(bytes_.substr(at_, size));
    at_ += size;
    return value;
}

}  // namespace platform

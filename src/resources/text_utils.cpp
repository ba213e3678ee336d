// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/text_utils.h"

#include <cstdint>

#include "platform/text/cp932.h"

namespace {

// Helpers for CP932 text handled byte by byte. Upper-casing, hashing and comparing all run on
// UpperCaseWalk, which remembers whether the next byte is a trail byte, so they agree on which
// texts are equal. The line readers differ in what they keep: ReadFileLine strips a CR LF but
// leaves a bare LF in place, while ReadMemoryLine keeps the whole line end.
constexpr std::size_t kLongestMemoryLine = 256;

}  // namespace

// Answers 1 in either case; an index outside the table leaves out as it was.
int TwoDigitCode(int index, std::string& out) {
    if (index >= 0 && index < static_cast<int>(TwoDigitCodes.size())) {
        out = TwoDigitCodes[static_cast<std::size_t>(index)];
    }
    return 1;
}

namespace {

// Walks CP932 text a byte at a time, upper-casing ASCII letters; a trail byte, which
// may look like a letter, is passed as it is.
class UpperCaseWalk {
  public:
    char Next(char byte) {
        const bool trail = trail_;
        // A trail byte can itself lie in the lead range, so it must not open a new pair. After the
        // lead 0x83, 0x61 passes unchanged, while a lone 0x61 becomes 0x41.
        trail_ = !trail && platform::isCp932LeadByte(byte);
        return !trail && byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
    }

  private:
    bool trail_ = false;
};

}  // namespace

std::string UpperCaseCp932(std::string_view text) {
    std::string upper(text);
    UpperCaseWalk walk;
    for (char& byte : upper) byte = walk.Next(byte);
    return upper;
}

// Must fold case exactly as Cp932NoCaseEqual does, or equal keys would hash apart.
std::size_t Cp932NoCaseHash::operator()(std::string_view text) const {
    // FNV-1a over the upper-cased bytes.
    std::uint64_t hash = 14695981039346656037ull;
    UpperCaseWalk walk;
    for (const char byte : text)
        hash = (hash ^ static_cast<unsigned char>(walk.Next(byte))) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

bool Cp932NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    UpperCaseWalk walkA, walkB;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (walkA.Next(a[i]) != walkB.Next(b[i])) return false;
    }
    return true;
}

bool ReadFileLine(std::istream& in, std::string& out) {
    std::string line;
    char byte;
    // Input that ends before a line end answers false, and out keeps its old value.
    while (in.get(byte)) {
        if (byte == '\r') {
            char next;
            if (!in.get(next)) return false;
            if (next == '\n') {
                out = std::move(line);
                return true;
            }
            // Both the CR and the byte after it are left out: "a\rbc\n" gives "ac\n".
            continue;
        }
        line += byte;
        if (byte == '\n') {
            out = std::move(line);
            return true;
        }
    }
    return false;
}

// Size of the first line including its LF, or 0 when there is no complete line.
std::size_t MemoryLineSize(std::string_view data) {
    std::size_t at = 0;
    // A NUL marks the end of the text in every buffer the game reads lines from.
    while (at < data.size() && data[at] != '\0') {
        if (platform::isCp932LeadByte(data[at])) {
            if (at + 1 >= data.size()) return 0;
            at += 2;
        } else if (data[at] == '\n') {
            return at + 1;
        } else {
            ++at;
        }
        // The limit leaves out the LF: 256 bytes and then an LF give 257.
        if (at > kLongestMemoryLine) return 0;
    }
    return 0;
}

bool ReadMemoryLine(std::string_view data, std::string& out) {
    const std::size_t size = MemoryLineSize(data);
    if (size == 0) return false;
    out.assign(data.substr(0, size));
    return true;
}

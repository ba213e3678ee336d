// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The program's own texts (menus, panel titles, messages, the words of the scenario),
// named once in builtin/texts.inc and written there in UTF-8. The game works in CP932
// bytes: the whole list is converted once, the first time a text is read, so reading a
// text costs an index and no conversion, and texts read during static initialisation
// are whole too.

enum class TextId : std::uint16_t {
#define KORVA_TEXT(name, utf8) name,
#include "builtin/texts.inc"
#undef KORVA_TEXT
};

inline constexpr std::size_t kTextCount = 0
#define KORVA_TEXT(name, utf8) +1
#include "builtin/texts.inc"
#undef KORVA_TEXT
    ;

// The CP932 bytes of a text, valid for the life of the program.
std::string_view Cp932Text(TextId id);

// A named text. It reads as its CP932 bytes wherever a std::string_view or a
// std::string is taken, and tables of texts can still be constexpr.
class Text {
  public:
    explicit constexpr Text(TextId id) : id_(id) {}

    std::string_view bytes() const { return Cp932Text(id_); }
    std::size_t size() const { return bytes().size(); }
    operator std::string_view() const { return bytes(); }
    operator std::string() const { return std::string(bytes()); }

    friend bool operator==(const Text& text, std::string_view bytes) {
        return text.bytes() == bytes;
    }

  private:
    TextId id_;
};

namespace texts {
#define KORVA_TEXT(name, utf8) inline constexpr Text k##name{TextId::name};
#include "builtin/texts.inc"
#undef KORVA_TEXT
}  // namespace texts

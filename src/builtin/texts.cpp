// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin/texts.h"

#include <array>

#include "platform/text/cp932.h"

namespace {

constexpr std::array<std::string_view, kTextCount> kUtf8Texts = {
#define KORVA_TEXT(name, utf8) utf8,
#include "builtin/texts.inc"
#undef KORVA_TEXT
};

using Cp932Texts = std::array<std::string, kTextCount>;

Cp932Texts ConvertAll() {
    platform::Cp932Codec codec;
    Cp932Texts converted;
    for (std::size_t i = 0; i < kTextCount; ++i) converted[i] = codec.fromUtf8(kUtf8Texts[i]);
    return converted;
}

}  // namespace

std::string_view Cp932Text(TextId id) {
    // Never destroyed, so that a text read while other statics are destroyed is whole too.
    static const Cp932Texts& kConverted = *new Cp932Texts(ConvertAll());
    return kConverted[static_cast<std::size_t>(id)];
}

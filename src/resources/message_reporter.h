// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Where the game's few user-visible failures go. The application shows each one in a
// modal message box with its title; tests record them. Texts are CP932 bytes.
class MessageReporter {
  public:
    virtual ~MessageReporter() = default;
    virtual void Report(std::string_view cp932Text) = 0;
};

// "リソースの読み込みに失敗しました！！": a picture or an archive entry that could not be
// read whole.
inline constexpr std::string_view kResourceReadFailed =
    "\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94"
    "\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x49\x81\x49";

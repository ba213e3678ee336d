// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "builtin/texts.h"

// Where the game's few user-visible failures go. The application shows each one in a
// modal message box with its title; tests record them. Texts are CP932 bytes.
class MessageReporter {
  public:
    virtual ~MessageReporter() = default;
    virtual void Report(std::string_view cp932Text) = 0;
};

// A picture or an archive entry that could not be read whole.
inline constexpr Text kResourceReadFailed = texts::kResourceReadFailed;

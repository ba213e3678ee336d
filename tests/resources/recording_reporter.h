// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/message_reporter.h"

// Keeps every message instead of showing it.
class RecordingReporter : public MessageReporter {
  public:
    void Report(std::string_view cp932Text) override { messages.emplace_back(cp932Text); }
    std::vector<std::string> messages;
};

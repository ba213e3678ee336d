// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/write_result.h"

#include <cstring>

namespace platform {

// Builds the log line from the step and the system's text for errorNumber_.
std::string WriteResult::text() const {
    if (ok()) return "done";
    return std::string(step_) + ": " + std::strerror(errorNumber_);
}

}  // namespace platform

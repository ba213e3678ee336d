// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/environment.h"

#include <cstdlib>

namespace platform {

// Wraps getenv in a callable that copies each value, so results outlive later changes to the
// environment.
Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str())) return std::string(value);
        return std::nullopt;
    };
}

}  // namespace platform

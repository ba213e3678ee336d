// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads one environment variable; an unset variable answers nothing. Path
// functions take one of these so tests can hand in a made-up environment.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
Environment processEnvironment();

}  // namespace platform

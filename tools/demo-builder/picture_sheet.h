// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "demo_output.h"

namespace demo {

// Lays out every interface part of the output with its name under it, as a PNG for
// a person to look at. Pictures wider than a column are shown at half size.
bool writePictureSheet(const DemoOutput& out, const std::filesystem::path& png, std::string& error);

}  // namespace demo

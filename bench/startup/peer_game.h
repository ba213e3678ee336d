// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// A tiny game of our own for the peer engine ONScripter, the least a visual novel shows
// at its start: one 640 x 480 picture and one line of Japanese text, drawn at once and
// waiting for a click. Written into `folder` (made when missing) as the engine's plain
// script 0.txt and the picture pic.bmp; false when a file cannot be written.
bool writePeerGame(const std::filesystem::path& folder);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "platform/core/geometry.h"

// Dialog 188, the player's name entry: a pop-up without caption or border over the
// skin "PART_PRS" (409 x 392: the face in rows 0..359, then the OK button's normal and
// pressed looks side by side).
inline constexpr platform::Size kNameEntryClientSize{409, 360};
inline constexpr platform::Size kNameEntrySurfaceSize{409, 392};
// Edit 1016 (surname) and edit 1017 (given name), over the wells of the skin.
inline constexpr platform::Rect kSurnameFieldRect{100, 288, 110, 22};
inline constexpr platform::Rect kGivenNameFieldRect{220, 288, 110, 22};
// Four full-width characters.
inline constexpr std::size_t kNameFieldBytes = 8;
inline constexpr platform::Rect kOkButtonRect{155, 320, 77, 32};
inline constexpr platform::Point kOkNormalImage{0, 360};
inline constexpr platform::Point kOkPressedImage{77, 360};
// Where a press and a release count as on the button: x 156..231, y 321..351.
inline constexpr platform::Rect kOkButtonHit{156, 321, 76, 31};

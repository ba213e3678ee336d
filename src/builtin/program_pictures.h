// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gfx/bitmap.h"

namespace platform {
class TextRenderer;
}

// The program's own pictures, drawn in code: the
// start-up logo (bitmap 172) and the first-run notice (bitmap 283). Their lettering is
// drawn with text; without a renderer they come without it.

inline constexpr platform::Size kStartupLogoSize{410, 311};
inline constexpr platform::Size kFirstRunNoticeSize{400, 260};

// The title plate of the logo leaves a light band at the bottom where the player's
// name is written.
platform::Bitmap StartupLogoPicture(platform::TextRenderer* text);
platform::Bitmap FirstRunNoticePicture(platform::TextRenderer* text);

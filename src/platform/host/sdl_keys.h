// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>

#include "platform/ui/input.h"

namespace platform {

// The desktop's key for an SDL key code; Key::Unknown for keys the program ignores.
Key keyFromSdl(SDL_Keycode code);

}  // namespace platform

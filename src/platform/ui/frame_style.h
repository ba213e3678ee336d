// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

enum class CaptionKind {
    None,
    Normal,  // the full-height caption of frames and the game window
    Tool,    // the small caption of tool windows (panels)
};

// Where a desktop point falls on a window.
enum class FramePart { Nowhere, Border, Caption, CloseBox, MenuStrip, Client };

}  // namespace platform

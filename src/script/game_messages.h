// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/message.h"

// The messages the game posts to its own windows, numbered from the first message the
// platform leaves to programs. All are posted with both parameters 0.
inline constexpr platform::MessageId WM_USER = 0x0400;
static_assert(WM_USER == platform::kFirstProgramMessage);

// To the main view: run the day flow until something waits.
inline constexpr platform::MessageId WM_ADVANCE_FLOW = WM_USER + 2;
// To the message window: run the next script line.
inline constexpr platform::MessageId WM_RESUME_SCRIPT = WM_USER + 3;
// To the main view: the end-of-day dissolve, then the next day.
inline constexpr platform::MessageId WM_END_OF_DAY = WM_USER + 4;
// To the main view: the morning of a day without a date.
inline constexpr platform::MessageId WM_QUIET_MORNING = WM_USER + 5;
// To the main view: the ending slideshow.
inline constexpr platform::MessageId WM_SHOW_ENDING = WM_USER + 7;
// To the main view: the time of day changes.
inline constexpr platform::MessageId WM_AFTERNOON = WM_USER + 8;
inline constexpr platform::MessageId WM_EVENING = WM_USER + 9;
inline constexpr platform::MessageId WM_MIDNIGHT = WM_USER + 10;

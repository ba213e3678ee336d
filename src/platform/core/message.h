// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds on a Clock's time line.
using Millis = std::int64_t;

using MessageId = std::uint32_t;
using TimerId = std::uint32_t;

// Ids below this are reserved for the platform's own messages; a program numbers
// its messages from here on (its first one is kFirstProgramMessage + 0).
constexpr MessageId kFirstProgramMessage = 1024;

// Every message the platform posts, in one list in rising order so that no two share
// an id and none reaches a program's range. Some go only to the platform's own hidden
// targets, but a distinct id still makes a misrouted one recognisable.
//
// To a menu bar's drop-down: run a chosen command once the menu has closed; param1
// is the command id.
constexpr MessageId kMenuCommandMessage = 0x0100;
// To a sound device itself: its music stopped on the audio thread; param1 is the
// serial number of the play that was running.
constexpr MessageId kMusicStoppedMessage = 0x0300;
// To the window that asked for a play, when the play ends; param1 is a PlayEnd
// value (platform/audio/media_device.h), param2 is 0.
constexpr MessageId kMediaPlayEndedMessage = 0x0301;

static_assert(kMediaPlayEndedMessage < kFirstProgramMessage);

// A posted message: an id and two parameters whose meaning the id defines.
struct Message {
    MessageId id = 0;
    std::intptr_t param1 = 0;
    std::intptr_t param2 = 0;
    friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace platform

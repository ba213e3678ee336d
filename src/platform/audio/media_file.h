// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/message.h"

namespace platform {

enum class MediaKind { Unknown, Wave, Midi };

// Tells the kind of a sound file from its first bytes: "RIFF....WAVE" is a WAV file,
// "MThd" or "RIFF....RMID" a MIDI file. Extensions lie too often to be trusted.
MediaKind mediaKindOfBytes(std::string_view head);
// Unknown for anything but a regular file, which is never waited on.
MediaKind mediaKindOfFile(const std::string& path);

// The playing time of a PCM or compressed WAV file from its header: the data chunk's
// size over the format's bytes per second. Nothing when the header is unreadable. A
// file's header is read chunk by chunk, never the sound itself.
std::optional<Millis> waveLengthOfBytes(std::string_view bytes);
std::optional<Millis> waveLengthOfFile(const std::string& path);

}  // namespace platform

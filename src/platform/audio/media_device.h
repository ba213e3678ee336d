// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/core/message.h"

namespace platform {

class MessageTarget;

// Why a play ended: param1 of kMediaPlayEndedMessage (platform/core/message.h), which
// the game maps to its own completion handling.
enum class PlayEnd : std::intptr_t {
    Completed = 1,  // played to the end
    Aborted = 2,    // stopped, closed, or replaced by another play or file
};

// How a play goes through its file: once, or from its end straight back to its start
// without a break, until it is stopped or replaced.
enum class PlayRepeat { Once, Forever };

// One sound device that holds one file at a time (a WAV or MIDI file, told apart by
// its content) and plays it once from the start.
class MediaDevice {
  public:
    virtual ~MediaDevice() = default;

    // Outputs able to play each kind; 0 when there is no sound at all.
    virtual int waveOutputs() const = 0;
    virtual int midiOutputs() const = 0;

    // Closes what was open, then opens `path`; the file that is open stays open, only
    // its play stops. False (nothing open) when the file is missing, is neither WAV nor
    // MIDI, cannot be decoded, or has no output of its kind.
    virtual bool open(const std::string& path) = 0;
    virtual bool isOpen() const = 0;

    // Plays the open file from its start, replacing a play in progress. When the play
    // ends, kMediaPlayEndedMessage is posted to `notify` (if given and still alive); a
    // play repeated for ever ends only when it is stopped or fails. Does nothing
    // without an open file.
    virtual void play(MessageTarget* notify, PlayRepeat repeat) = 0;
    // Stops a play in progress (its window is told Aborted); the file stays open.
    virtual void stop() = 0;
    // Stops and closes the file.
    virtual void close() = 0;

    // Milliseconds into the file and its whole length; -1 where the device cannot tell
    // or nothing is open.
    virtual Millis position() const = 0;
    virtual Millis length() const = 0;

    // Loudness of what plays, from now on and for later plays: kFullVolume (the
    // device's own level, where it starts) down to 0 (silent). Out-of-range values are
    // clamped.
    static constexpr int kFullVolume = 100;
    virtual void setVolume(int percent) = 0;

    // A journal's origin: the plays from here are numbered afresh, so that the ends a
    // play's journal brings back name the plays of its replay, in whichever life of the
    // program it runs. A device whose ends come on the loop's own thread needs nothing.
    virtual void numberPlaysAfresh() {}
};

}  // namespace platform

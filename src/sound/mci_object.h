// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/media_device.h"
#include "platform/core/message.h"

namespace platform {
class MessageTarget;
}  // namespace platform

// The one sound device of the game: it holds one file at a time from the data folder
// and plays it, telling the notify window (if any) when a play ends. Music and voice
// clips share it, so opening a clip ends the music.
class CMCIObject {
  public:
    // Counts the outputs of each kind once; nothing is open yet. The device, the folder
    // and the notify window must outlive this object.
    CMCIObject(platform::MediaDevice& device, std::filesystem::path dataFolder,
               platform::MessageTarget* notifyWindow);
    ~CMCIObject();
    CMCIObject(const CMCIObject&) = delete;
    CMCIObject& operator=(const CMCIObject&) = delete;

    int WaveDevices() const { return waveDevices_; }
    int MidiDevices() const { return midiDevices_; }
    bool IsOpen() const { return open_; }

    // Opens a Windows-style name relative to the data folder ("midi\Title.mid"),
    // looked up without regard to case. A name ending in "wav" or "mid" needs an
    // output of that kind. Closes what was open first, unless it is that same file,
    // whose play only stops. 1 on success, else 0.
    int Open(const std::string& relativePath);
    // Plays the open file from its start, once or round and round without a break;
    // without an open file does nothing.
    void Play(platform::PlayRepeat repeat = platform::PlayRepeat::Once);
    // Stops a play; the file stays open.
    void Stop();
    void Close();

    // Milliseconds into the file and its length; 0 when nothing is open or the device
    // cannot tell.
    platform::Millis GetPosition() const;
    platform::Millis GetLength() const;

  private:
    platform::MediaDevice& device_;
    std::filesystem::path dataFolder_;
    platform::MessageTarget* notifyWindow_;
    int waveDevices_;
    int midiDevices_;
    bool open_ = false;
    std::string openFile_;  // the device's path of the open file
};

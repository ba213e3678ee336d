// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the sound player tells the game while a voice clip holds it. The main view
// implements it: the cursor, the input hold and the message window are its business.
class VoiceWaitListener {
  public:
    virtual ~VoiceWaitListener() = default;

    // A clip started that the game waits for: show the wait cursor and hold the
    // player's input until VoiceWaitEnded.
    virtual void VoiceWaitBegan() = 0;
    // The clip is over (or gave up): normal cursor, input goes through again.
    virtual void VoiceWaitEnded() = 0;
    // The script waited for the end of a play: set the message window's advanceReady,
    // post WM_RESUME_SCRIPT to it and show the normal cursor.
    virtual void ResumeScriptAfterVoice() = 0;
};

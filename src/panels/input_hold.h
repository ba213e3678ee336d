// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the player's mouse and keys reach the game's windows. While a voice clip the
// game waits for plays, the game must not move on under it; the main view owns the
// hold and sets it, every panel and the view itself ask it before acting on input.
class InputHold {
  public:
    bool Held() const { return held_; }
    void Set(bool held) { held_ = held; }

  private:
    bool held_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class CPictDoc;
class PanelSet;

namespace platform {
class Window;
}

// The running game as those outside the main view see it: the frame's menus, the drive
// and the autoplayer. Nothing here changes the game; they move it through the player's
// input and the view's commands.
class GameQuery {
  public:
    virtual ~GameQuery() = default;

    virtual const CPictDoc& Document() const = 0;
    // The panels and what they show; Made() is false before the view's initial update.
    virtual const PanelSet& Panels() const = 0;
    // The 640 x 480 picture area.
    virtual const platform::Window& PictureWindow() const = 0;
    // The background or event picture shown last ("Title" on the title screen).
    virtual const std::string& PictureName() const = 0;

    virtual bool TitleShown() const = 0;
    // How far the title's captions went: 0 at the title alone.
    virtual int TitleStep() const = 0;
    virtual bool EndingShown() const = 0;
    // The ending slideshow's count of steps shown.
    virtual int EndingSlide() const = 0;
    // A dissolve from one picture to the next runs.
    virtual bool Dissolving() const = 0;
    // 0 afternoon, 1 evening, 2 midnight.
    virtual int TimeOfDay() const = 0;
    // A file command waits on the player.
    virtual bool FileBusy() const = 0;
    // The player's input is held back for a voice clip.
    virtual bool InputHeld() const = 0;

    // The music last asked for and the file open for it ("midi\Title.mid"); empty
    // before the initial update.
    virtual std::string BgmTrack() const = 0;
    virtual std::string BgmFile() const = 0;
    virtual int BgmMode() const = 0;
    virtual int BgmDevice() const = 0;
    virtual int VoicePlaying() const = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "script/script_host.h"

class CBindFile;
class CPictDoc;
class DayIntents;
class NameTable;
class CAlbumDlg;
class CAnnounceDlg;
class CCommandDlg;
class CDiaryDlg;
class CGuideDlg;
class CMapDlg;
class CMessageDlg;
class CPagerDlg;
class CPhotoDlg;
class CProfileDlg;
class CSelectDlg;
class CTimeUpDlg;
class CTopDlg;

// What a panel reaches of the running game besides its own window: the game state, the
// other panels, the main view's picture, music and message queue, and the day flow. The
// main view holds the stage. A panel reads the state and draws; what the player did on
// it that moves the day (a plate, a go, a confirm, a topic) it reports to the day flow
// through Intents(), which decides what comes next. Panels never call the interpreter:
// the script's own answers go back through the message window (WM_RESUME_SCRIPT).
class PanelStage {
  public:
    virtual ~PanelStage() = default;

    virtual CPictDoc& Document() = 0;
    // The day flow, told what the player did.
    virtual DayIntents& Intents() = 0;
    // ShowPicture, UpdateMainWindow, PostToView, PlayMusic, StopMusic, SetKeepMusic.
    virtual ViewOperations& View() = 0;
    // The day flow's places in the current character's script; the flow's own, which no
    // panel moves.
    virtual FlowCursors& Cursors() = 0;
    virtual const NameTable& Names() const = 0;

    // The scenario archive (day scripts, "OutIn.sin"), the object pictures and texts of
    // the town guide, and the event pictures of character 0..11.
    virtual const CBindFile& ScenarioArchive() const = 0;
    virtual const CBindFile& ObjectPictureArchive() const = 0;
    virtual const CBindFile& ObjectTextArchive() const = 0;
    virtual const CBindFile& EventPictureArchive(int character) const = 0;

    // The view's time of day (0 afternoon, 1 evening, 2 midnight) and whether a script
    // asked to keep the music over the next announcement.
    virtual int TimeOfDay() const = 0;
    virtual int KeepMusic() const = 0;
    // Releases the view's picture and makes it again at the ending slideshow's size.
    virtual void PrepareEndingScreen() = 0;

    // The panels; each exists for the whole life of the view.
    virtual CMapDlg& Map() = 0;
    virtual CGuideDlg& Guide() = 0;
    virtual CSelectDlg& Select() = 0;
    virtual CDiaryDlg& Diary() = 0;
    virtual CPhotoDlg& Photo() = 0;
    virtual CMessageDlg& Message() = 0;
    virtual CProfileDlg& Profile() = 0;
    virtual CCommandDlg& Command() = 0;
    virtual CAnnounceDlg& Announce() = 0;
    virtual CTopDlg& Top() = 0;
    virtual CPagerDlg& Pager() = 0;
    virtual CTimeUpDlg& TimeUp() = 0;
    virtual CAlbumDlg& Album() = 0;
};

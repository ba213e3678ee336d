// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/core/message.h"
#include "script/script_arguments.h"
#include "state/line_list.h"

// What the script interpreter reaches outside itself. The message window, the main
// view, the panels and the application implement these; the interpreter never sees
// their windows or their drawing.

// The message window that hosts the interpreter: its text and face drawing, its actor
// slots and its own message queue.
class MessageSurface {
  public:
    virtual ~MessageSurface() = default;

    // Draws a text line and waits for the player's click.
    virtual void ShowTextLine(const std::string& text) = 0;
    // Shows the face a face line names; false when no face could be shown.
    virtual bool ShowFaceLine(const std::string& line) = 0;
    // The face slot 0..3 of a character-name table index, assigning a free slot when
    // the character has none; -1 when all four slots hold others.
    virtual int ActorSlot(int nameIndex) = 0;
    // The name in a slot 0..3 (empty for an empty slot) and storing one.
    virtual std::string Actor(int slot) const = 0;
    virtual void SetActor(int slot, const std::string& name) = 0;
    // Reloads the face strips of all actors and redraws the name plates.
    virtual void LoadFaceStrips() = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Repaints whatever is pending at once.
    virtual void UpdateNow() = 0;
    // Makes the window the active window again after a panel was shown.
    virtual void Activate() = 0;
    // Posts a message to the window itself.
    virtual void PostToWindow(platform::MessageId message) = 0;
};

// The main view: pictures, sound and its message queue, and the sound state the
// voice commands read.
class ViewOperations {
  public:
    virtual ~ViewOperations() = default;

    // Draws a background or event picture into the view.
    virtual void ShowPicture(const std::string& name) = 0;
    // Repaints the main window at once.
    virtual void UpdateMainWindow() = 0;
    virtual void PostToView(platform::MessageId message) = 0;

    // kind 1 plays once, 2 loops. 1, or 0 when the file cannot be opened.
    virtual int PlayMusic(const std::string& name, int kind) = 0;
    virtual void StopMusic() = 0;
    // Plays a voice clip to its end; thenResume 1 restarts the music afterwards, 2
    // leaves it stopped. 0 when the clip cannot be opened.
    virtual int PlayVoiceAndWait(const std::string& name, int thenResume) = 0;

    virtual int VoiceInstalled() const = 0;
    virtual int BgmDevice() const = 0;
    virtual int BgmMode() const = 0;
    virtual int VoicePlaying() const = 0;
    virtual void SetVoicePending(int pending) = 0;
    virtual void SetKeepMusic(int keep) = 0;
};

// Passes every operation on to another view; a view that changes one or two of them
// derives from it and overrides those.
class ForwardingView : public ViewOperations {
  public:
    explicit ForwardingView(ViewOperations& view) : view_(view) {}

    void ShowPicture(const std::string& name) override { view_.ShowPicture(name); }
    void UpdateMainWindow() override { view_.UpdateMainWindow(); }
    void PostToView(platform::MessageId message) override { view_.PostToView(message); }
    int PlayMusic(const std::string& name, int kind) override {
        return view_.PlayMusic(name, kind);
    }
    void StopMusic() override { view_.StopMusic(); }
    int PlayVoiceAndWait(const std::string& name, int thenResume) override {
        return view_.PlayVoiceAndWait(name, thenResume);
    }
    int VoiceInstalled() const override { return view_.VoiceInstalled(); }
    int BgmDevice() const override { return view_.BgmDevice(); }
    int BgmMode() const override { return view_.BgmMode(); }
    int VoicePlaying() const override { return view_.VoicePlaying(); }
    void SetVoicePending(int pending) override { view_.SetVoicePending(pending); }
    void SetKeepMusic(int keep) override { view_.SetKeepMusic(keep); }

  private:
    ViewOperations& view_;
};

// The panels the commands drive: the answer and date windows owned by the message
// window, and the floating panels owned by the main view.
class PanelOperations {
  public:
    enum class Panel { Profile, Guide, Photo, Diary, Map };

    virtual ~PanelOperations() = default;

    // The scripts' one result register, "00", "01" or "02", held by the answer window.
    virtual std::string AnswerCode() const = 0;
    virtual void SetAnswerCode(std::string_view code) = 0;
    // Sets the three answers, refreshes the answer window and shows it.
    virtual void AskQuestion(const std::string& first, const std::string& second,
                             const std::string& third) = 0;
    // Sets the date ticket's kind (0..4 a date, 5 special, 6 refusal), refreshes the
    // date window and shows it.
    virtual void ShowDateTicket(int kind) = 0;
    // The town guide's object display and the town map's location display; neither
    // shows its panel.
    virtual void ShowGuideObject(const std::string& pictureName) = 0;
    virtual void ShowMapLocation(const std::string& column, const std::string& row) = 0;

    virtual void ShowWithoutActivation(Panel panel) = 0;
    virtual void Hide(Panel panel) = 0;
};

// The per-machine records of the application that scripts touch.
class MachineRecords {
  public:
    virtual ~MachineRecords() = default;

    // The player's surname as entered.
    virtual const std::string& Surname() const = 0;
    // Marks an event picture as seen across plays; character 0..11, picture 0..19 of
    // the first series, 0..7 of the second.
    virtual void MarkFirstSeriesSeen(int character, int picture) = 0;
    virtual void MarkSecondSeriesSeen(int character, int picture) = 0;
};

// The day flow's places in the current character's script: the line read last by the
// section runner, and the line after which it goes on once a started segment ends.
// The main view owns them; the section runner and the interpreter move them.
struct FlowCursors {
    LinePosition curLine = kFirstLine;
    LinePosition resumeLine = kFirstLine;
};

// Starts the segment a section line names (the day flow's segment start-up): 0 when
// nothing was started, 1 when something now runs or waits.
class SegmentStarter {
  public:
    virtual ~SegmentStarter() = default;
    virtual int StartSegment(const ScriptArguments& arguments) = 0;
};

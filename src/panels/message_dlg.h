// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "panels/answer_dlg.h"
#include "panels/backlog_wnd.h"
#include "panels/date_dlg.h"
#include "panels/panel_base.h"
#include "panels/voice_noting_view.h"
#include "player/player_options.h"
#include "script/script_host.h"
#include "script/script_interpreter.h"

class CPictDoc;
class NameTable;

// What the message window reaches besides its panel context: the game state and the
// names the scripts speak of, the day flow's cursors, the rest of the game the
// interpreter drives, and the data folder a player's own "FACE.BMP" is taken from.
// Everything here outlives the window.
struct MessageWindowLinks {
    CPictDoc& doc;
    const NameTable& names;
    FlowCursors& cursors;
    ViewOperations& view;
    PanelOperations& panels;
    MachineRecords& machine;
    std::filesystem::path dataFolder;
};

// The floating window the scenario is read in: one text line at a time, drawn
// character by character beside the speaker's face, with the name plates of up to
// three others in the scene. It runs the script interpreter (one line per
// WM_RESUME_SCRIPT) and owns the answer and date windows the scripts open.
//
// Surface: rows 0..140 the shown picture, 141..281 the clean skin, then the face strips
// of the four actor slots, 102 rows each (four 80 x 80 faces, then the name plate).
class CMessageDlg final : public CPanelDlg, public MessageSurface {
  public:
    static constexpr platform::TimerId kTextTimer = 1;
    static constexpr platform::TimerId kCaretTimer = 2;
    static constexpr platform::Millis kTextPeriod = 50;
    static constexpr platform::Millis kCaretPeriod = 500;
    // The player's comforts: a line that goes on by itself (skipped or advanced), and
    // the fast text speed.
    static constexpr platform::TimerId kAdvanceTimer = 3;
    static constexpr platform::Millis kFastTextPeriod = 10;
    static constexpr platform::Millis kSkipPeriod = 50;

    CMessageDlg(const PanelContext& context, const MessageWindowLinks& links);
    ~CMessageDlg() override;

    using Actors = std::array<std::string, 4>;

    // Starts a script segment: list runs from the line after position with these four
    // actors in the face slots, and the first line is asked for at once. Everything
    // that starts a segment comes through here.
    void StartSegment(LineList& list, LinePosition position, const Actors& actors);
    // Goes on in the running list from the line after position (a picked topic or
    // leave-taking), or from where the script stands (after a voice clip).
    void ResumeAt(LinePosition position);
    void Resume();
    // Where the next segment the announce window starts will begin.
    void SetScriptPos(LinePosition position) { interpreter_.MoveTo(position); }

    ScriptInterpreter& Interpreter() { return interpreter_; }
    const ScriptInterpreter& Interpreter() const { return interpreter_; }
    CAnswerDlg& AnswerDlg() { return answerDlg_; }
    CDateDlg& DateDlg() { return dateDlg_; }
    // The lines of this day, opened by PageUp or Up over the message window, or by
    // the wheel turned up over it.
    CBacklogWnd& Backlog() { return backlog_; }
    // The skip toggle or the options changed: a read line waiting now may go on.
    void OnSkipChanged();

    // Text lines appear character by character (the default) or all at once.
    bool animateText = true;
    // The player closed the window with its close box; the Window menu clears it.
    bool userClosed = false;

    // The text line shown now, with the player's names put in (CP932).
    const std::string& TextLine() const { return animationText_; }
    // The line a saved play's day start found the hidden window holding.
    void RestoreTextLine(std::string text) { animationText_ = std::move(text); }
    // The cell the next character (and the caret) goes to.
    int AnimationColumn() const { return column_; }
    int AnimationRow() const { return row_; }

    // MessageSurface
    void ShowTextLine(const std::string& text) override;
    bool ShowFaceLine(const std::string& line) override;
    int ActorSlot(int nameIndex) override;
    std::string Actor(int slot) const override;
    void SetActor(int slot, const std::string& name) override;
    void LoadFaceStrips() override;
    void Show() override { show(); }
    void Hide() override { hide(); }
    void UpdateNow() override { update(); }
    void Activate() override { activate(); }
    void PostToWindow(platform::MessageId message) override { post(message); }

  private:
    void onMessage(const platform::Message& message) override;
    void onTimer(platform::TimerId id) override;
    void onShow(bool showing) override;
    void OnLeftButtonUp(const platform::MouseEvent& event) override;
    void OnOtherMouse(const platform::MouseEvent& event) override;
    void OnClosedByUser() override { userClosed = true; }
    void onKey(const platform::KeyEvent& event) override;

    // Remembers the line as read and puts it in the backlog.
    void NoteLine(const std::string& text, const std::string& shown);
    // The speaker as the backlog names them, the player by the player's names.
    std::string ShownSpeaker() const;
    TextSpeed Speed() const;
    // Whether the line shown now passes by itself: a read line, skipping allowed,
    // and the skip toggle on or Ctrl held.
    bool SkipsNow() const;
    void DrawWholeLine();
    // The line is all drawn: it goes on by itself if the player asked for that.
    void LineComplete();
    // Goes on to the next line, as a click does once the line is drawn.
    void AdvanceLine();
    void OnAdvanceTimer();

    void DrawNextCharacter();
    void BlinkCaret();
    void DrawFaceStrip(int slot, int nameIndex);
    void DrawNamePlate(int slot, int x);

    const MessageWindowLinks links_;
    VoiceNotingView notingView_;
    ScriptInterpreter interpreter_;
    CAnswerDlg answerDlg_;
    CDateDlg dateDlg_;
    CBacklogWnd backlog_;
    std::string speaker_;  // the name of the last face line of the segment
    bool lineRead_ = false;
    bool skipTick_ = false;
    // A drawn line waits for the player: from its last character to its advance.
    bool lineWaiting_ = false;  // the advance timer runs for a skip, not an auto-advance
    std::array<std::string, 4> actors_;
    std::string animationText_;
    int index_ = 0;   // next character, in two-byte steps
    int column_ = 0;  // 0..20: the 21st cell takes only a hanging mark
    int row_ = 0;
    bool caretShown_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/message_dlg.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "builtin/texts.h"
#include "panels/face_expressions.h"
#include "panels/player_names.h"
#include "platform/sys/name_lookup.h"
#include "platform/ui/desktop.h"
#include "player/player_comforts.h"
#include "resources/name_table.h"
#include "resources/text_utils.h"
#include "script/game_messages.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/pict_doc.h"

namespace {

// Plays a script segment as a chain of posted steps. StartSegment fills the actor slots, places
// the interpreter and posts WM_RESUME_SCRIPT; each such message makes the interpreter take one
// step, which calls back into ShowFaceLine or ShowTextLine. A text line is drawn on timer ticks or
// all at once, and LineComplete then marks it as waiting. A click, a key or the advance timer ends
// the wait through AdvanceLine, which posts the next step. All drawing copies between areas of the
// one surface, so the clean skin and the face strips below the shown rows must stay intact.
constexpr int kWidth = 425;
constexpr int kHeight = 141;  // the shown rows; the clean skin lies right below them
constexpr int kStripTop = 2 * kHeight;
constexpr int kStripPitch = 102;
constexpr int kFaceSize = 80;
constexpr platform::Point kFace{25, 16};
// The 300 pixels take in the hanging cell as well: 21 cells of 14 are 294, so wiping this area
// also removes a mark hung past the 20th column.
constexpr platform::Rect kTextArea{116, 13, 300, 80};
constexpr platform::Point kTextOrigin{116, 15};
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 21;
constexpr int kColumns = 20;
constexpr int kCaretSize = 14;
// Spans the three plates and the gaps between them: 106 + 310 and 316 + 100 both end at 416, so
// one copy wipes them all.
constexpr platform::Rect kPlateRow{106, 111, 310, 22};
constexpr std::array<int, 4> kPlateX = {0, 106, 211, 316};  // slot 0 has no plate
constexpr platform::Size kPlate{100, 22};

// Text style of every line: black Mincho, 14 high, 21 between lines, 20 characters.
constexpr platform::Color kTextColour = 0;
constexpr int kGlyphHeight = 14;
constexpr int kLineGap = 7;
// Forty bytes are kColumns two-byte characters, and glyph height plus gap (14 + 7) is kCellHeight.
// Keep these in step, or a line drawn whole breaks at other places than the same line drawn by
// character.
constexpr int kBytesPerLine = 40;
constexpr Text kTextFace = texts::kMinchoFace;

// Marks that may not start a row: they hang at the end of the row before, unless the
// next character is a closing mark too. The full-width space hangs but does not hold a
// mark back.
constexpr std::array<Text, 6> kClosingMarks = {texts::kPeriodMark,   texts::kClosingParenthesisMark,
                                               texts::kQuestionMark, texts::kExclamationMark,
                                               texts::kCommaMark,    texts::kLongVowelMark};
constexpr Text kFullWidthSpace = texts::kFullWidthSpace;

// The whole two-byte character is compared, so callers pass one character and not a longer piece
// of text.
bool IsClosingMark(std::string_view c) {
    return std::ranges::find(kClosingMarks, c, &Text::bytes) != kClosingMarks.end();
}

platform::Point CellOrigin(int column, int row) {
    return {kTextOrigin.x + kCellWidth * column, kTextOrigin.y + kCellHeight * row};
}

// The caret sits two rows of pixels above the glyphs of its cell.
platform::Point CaretOrigin(int column, int row) {
    return {kTextArea.x + kCellWidth * column, kTextArea.y + kCellHeight * row};
}

// Lines that run on below the text area are drawn only as far as the shown rows go, so
// the clean skin underneath stays clean.
bool InShownRows(int top, int height) {
    // Row 5 starts at 15 + 5 * 21 = 120 and ends at 134, so it is drawn; row 6 would start at 141,
    // the first row of the clean skin, and is left out.
    return top + height <= kHeight;
}

// Slot 0 starts at 282, right after the shown and the clean rows; slot 2 starts at 282 + 2 * 102 =
// 486.
int StripY(int slot) {
    return kStripTop + kStripPitch * slot;
}

// Gives the table index of the first equal name, or -1, which DrawFaceStrip takes as nothing to
// draw.
int NameIndex(const NameTable& names, const std::string& name) {
    const NameTable::Names& all = names.CharacterNames();
    const auto found = std::ranges::find(all, name);
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

// A voice clip replayed from the backlog gives the music back afterwards.
constexpr int kThenResumeMusic = 1;

// Works on a copy, so the answer and date windows get this window as their owner while the
// caller's context keeps its own.
PanelContext OwnedBy(const PanelContext& context, platform::Window& owner) {
    PanelContext owned = context;
    owned.owner = &owner;
    return owned;
}

}  // namespace

// The interpreter's host gets this window as its text surface and notingView_ in place of
// links.view; that detour is how voice clips reach the backlog as well as the view.
CMessageDlg::CMessageDlg(const PanelContext& context, const MessageWindowLinks& links)
    : CPanelDlg(context, PanelTemplateId::Message),
      links_(links),
      notingView_(links.view,
                  [this](const std::string& clip) {
                      // A clip is its own entry without text, under the speaker of the latest face
                      // line at that moment.
                      backlog_.Add(links_.doc.dayIndex,
                                   {.speaker = ShownSpeaker(), .text = {}, .voice = clip});
                  }),
      interpreter_(links.doc, links.names, links.cursors,
                   ScriptHost{*this, notingView_, links.panels, links.machine}),
      answerDlg_(OwnedBy(context, *this)),
      dateDlg_(OwnedBy(context, *this)),
      backlog_(context.desktop, *this, [this](const std::string& clip) {
          // A clip that is still playing is left alone; the replay request is then dropped, not
          // queued.
          if (!links_.view.VoicePlaying()) links_.view.PlayVoiceAndWait(clip, kThenResumeMusic);
      }) {
    LoadSkinIfReleased();
    // The clean skin must be in the shown rows before the first face or text is put on top.
    surface.CopyRect(0, 0, kWidth, kHeight, surface, 0, kHeight);
}

CMessageDlg::~CMessageDlg() = default;

// Puts a new line on screen: wipes the text area, notes the line, then either starts the text
// timer or draws everything at once. Both ways end in LineComplete, the first one after the last
// character.
void CMessageDlg::ShowTextLine(const std::string& text) {
    const std::string shown =
        WithPlayerNames(text, links_.names, links_.doc.playerGivenName, links_.doc.playerSurname);
    surface.CopyRect(kTextArea.x, kTextArea.y, kTextArea.width, kTextArea.height, surface,
                     kTextArea.x, kTextArea.y + kHeight);
    animationText_ = shown;
    // The wait and its timer belong to the line before; left over, they could carry the new line
    // away early.
    lineWaiting_ = false;
    killTimer(kAdvanceTimer);
    // Must come before SkipsNow below, because it sets lineRead_ for this line; otherwise the
    // choice would rest on the line before.
    NoteLine(text, shown);
    if (animateText && Speed() != TextSpeed::Instant && !SkipsNow()) {
        setTimer(kTextTimer, Speed() == TextSpeed::Fast ? kFastTextPeriod : kTextPeriod);
        index_ = 0;
        // AdvanceLine refuses while this is false, which is what makes clicks and keys wait for
        // the last character.
        interpreter_.SetAdvanceReady(false);
        row_ = 0;
        column_ = 0;
    } else {
        DrawWholeLine();
        interpreter_.SetAdvanceReady(true);
        LineComplete();
    }
    invalidate();
}

// Starts from the clean text area, so it can also finish a line that is partly drawn without
// printing glyphs twice.
void CMessageDlg::DrawWholeLine() {
    surface.CopyRect(kTextArea.x, kTextArea.y, kTextArea.width, kTextArea.height, surface,
                     kTextArea.x, kTextArea.y + kHeight);
    const std::vector<std::string> lines = WrapCp932Lines(animationText_, kBytesPerLine);
    // Rows are drawn one by one so that each can be checked against the shown rows; the first that
    // does not fit ends the drawing.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = kTextOrigin.y + kCellHeight * static_cast<int>(i);
        if (!InShownRows(top, kGlyphHeight)) break;
        surface.DrawWrappedText(kTextOrigin.x, top, lines[i], kTextColour, kGlyphHeight, 0,
                                kLineGap, kBytesPerLine, kTextFace);
    }
}

std::string CMessageDlg::ShownSpeaker() const {
    // The player's own face line carries the built-in name; the backlog speaks of the
    // player as the lines do.
    return WithPlayerNames(speaker_, links_.names, links_.doc.playerGivenName,
                           links_.doc.playerSurname);
}

// Read marks go by the script's own text, not the shown one, so a line stays read when the
// player's names change. Without comforts the line still enters the backlog, but nothing is
// marked.
void CMessageDlg::NoteLine(const std::string& text, const std::string& shown) {
    backlog_.Add(links_.doc.dayIndex, {.speaker = ShownSpeaker(), .text = shown, .voice = {}});
    PlayerComforts* comforts = Comforts();
    if (!comforts) return;
    // Asked before MarkRead; the other way round each line would count as read the first time it
    // appears.
    lineRead_ = comforts->LineRead(text);
    comforts->readLines.MarkRead(text);
    // Skipping ends at the first line the player has not read yet.
    if (!lineRead_) comforts->skipping = false;
}

TextSpeed CMessageDlg::Speed() const {
    return Comforts() ? Comforts()->options.textSpeed : TextSpeed::AsWritten;
}

// An unread line is never skipped, whether by the toggle or by Ctrl, and neither works without the
// skipRead option.
bool CMessageDlg::SkipsNow() const {
    const PlayerComforts* comforts = Comforts();
    if (!comforts || !comforts->options.skipRead || !lineRead_) return false;
    return comforts->skipping || (Context().desktop.keyState() & platform::kCtrlKey) != 0;
}

// Skipping wins over auto-advance. With neither, no timer is started and the line stays until a
// click or key.
void CMessageDlg::LineComplete() {
    lineWaiting_ = true;
    const PlayerComforts* comforts = Comforts();
    if (!comforts) return;
    // Remembers why the timer runs, so that OnAdvanceTimer can tell a skip that has since been
    // called off from an auto-advance.
    skipTick_ = SkipsNow();
    if (skipTick_)
        setTimer(kAdvanceTimer, kSkipPeriod);
    else if (comforts->options.autoAdvance)
        setTimer(kAdvanceTimer, comforts->options.autoDelay);
}

void CMessageDlg::OnAdvanceTimer() {
    // Timers here repeat until killed; stopping it first makes each start count for one tick.
    killTimer(kAdvanceTimer);
    if (!lineWaiting_) return;
    // A skip whose Ctrl was let go leaves the line to the player, or to auto-advance.
    if (skipTick_ && !SkipsNow()) {
        skipTick_ = false;
        // The automatic delay starts over in full from here, so letting go of Ctrl does not rush
        // the line away.
        if (Comforts() && Comforts()->options.autoAdvance)
            setTimer(kAdvanceTimer, Comforts()->options.autoDelay);
        return;
    }
    // A voice clip holding the game keeps the line until it ends.
    if (InputHeld()) {
        // Tries again every 50 ms while the hold lasts.
        setTimer(kAdvanceTimer, kSkipPeriod);
        return;
    }
    AdvanceLine();
}

// A line still being drawn needs nothing here, since DrawNextCharacter asks SkipsNow at every
// tick.
void CMessageDlg::OnSkipChanged() {
    if (lineWaiting_) LineComplete();
}

// The common way on for clicks, keys and the advance timer. It does nothing while characters are
// still being drawn or the window is hidden.
void CMessageDlg::AdvanceLine() {
    if (!interpreter_.AdvanceReady() || !isVisible()) return;
    lineWaiting_ = false;
    killTimer(kCaretTimer);
    killTimer(kAdvanceTimer);
    // Posted rather than called, so the next step runs from onMessage and not inside the mouse,
    // key or timer handler.
    post(WM_RESUME_SCRIPT);
}

// One tick of the text timer: places the character at index_ in the current cell and moves on. The
// last character swaps the text timer for the caret timer and opens the line for advancing.
void CMessageDlg::DrawNextCharacter() {
    // Ctrl pressed over a read line finishes it at once and goes on.
    if (SkipsNow()) {
        killTimer(kTextTimer);
        index_ = 0;
        DrawWholeLine();
        invalidate();
        interpreter_.SetAdvanceReady(true);
        LineComplete();
        return;
    }
    const std::string_view text = animationText_;
    // Character 5 lies at bytes 10 and 11. The std::min calls keep substr from throwing past the
    // end, so an empty text simply completes on its first tick.
    const std::size_t at = 2 * static_cast<std::size_t>(index_);
    const std::string_view c = text.substr(std::min(at, text.size()), 2);
    const std::string_view next = text.substr(std::min(at + 2, text.size()), 2);
    // If the 21st character is a full stop and no closing mark follows, the cell goes from column
    // 0 of row 1 back to column 20 of row 0, at x 116 + 280 = 396. The step below then returns to
    // column 0 of row 1. Of two closing marks in a row, the first is not pulled back and both
    // start the new row.
    if (column_ == 0 && row_ != 0 && (IsClosingMark(c) || c == kFullWidthSpace) &&
        !IsClosingMark(next)) {
        column_ = kColumns;
        --row_;
    }
    const platform::Point cell = CellOrigin(column_, row_);
    if (InShownRows(cell.y, kGlyphHeight)) {
        surface.DrawWrappedText(cell.x, cell.y, c, kTextColour, kGlyphHeight, 0, kLineGap,
                                kBytesPerLine, kTextFace);
        invalidate({cell.x, cell.y, kCellWidth, kCellHeight});
    }
    ++index_;
    if (++column_ >= kColumns) {
        column_ = 0;
        ++row_;
    }
    if (2 * static_cast<std::size_t>(index_) >= text.size()) {
        killTimer(kTextTimer);
        index_ = 0;
        setTimer(kCaretTimer, kCaretPeriod);
        interpreter_.SetAdvanceReady(true);
        caretShown_ = true;
        LineComplete();
    }
}

void CMessageDlg::BlinkCaret() {
    const platform::Point cell = CaretOrigin(column_, row_);
    if (!InShownRows(cell.y, kCaretSize)) return;
    // The flag says what this tick does: true draws the caret, false wipes it. DrawNextCharacter
    // sets it true, so the first tick after a line draws the caret.
    if (caretShown_) {
        // The glyph lies in the skin where the face always covers it.
        surface.CopyRect(cell.x, cell.y, kCaretSize, kCaretSize, surface, kFace.x,
                         kFace.y + kHeight);
    } else {
        // The caret stands in the cell after the last character, so restoring the skin there rubs
        // out no glyph.
        surface.CopyRect(cell.x, cell.y, kCaretSize, kCaretSize, surface, cell.x, cell.y + kHeight);
    }
    caretShown_ = !caretShown_;
    invalidate({cell.x, cell.y, kCaretSize, kCaretSize});
    Flush();
}

// Takes the name between the face mark and the name's end, finds or claims a slot for it and
// copies the face from that slot's strip. False means the name is not in the table or all four
// slots belong to others; the picture is then left as it was.
bool CMessageDlg::ShowFaceLine(const std::string& line) {
    const std::string_view afterMark =
        std::string_view(line).substr(std::min(line.size(), script_words::kFaceMark.size()));
    const std::string name(afterMark.substr(0, FindWord(afterMark, script_words::kFaceNameEnd)));
    // Set before the lookup, so the backlog names a speaker who has no face too.
    speaker_ = name;
    const int column = ExpressionIndex(line);
    int slot = -1;
    for (int i = 0; i < NameTable::kNameCount; ++i) {
        if (links_.names.Name(i) != name) continue;
        slot = ActorSlot(i);
        if (slot == -1) return false;
    }
    if (slot == -1) return false;
    // Expression 3 of slot 1 comes from x 240, y 384.
    surface.CopyRect(kFace.x, kFace.y, kFaceSize, kFaceSize, surface, kFaceSize * column,
                     StripY(slot));
    show();
    return true;
}

// Gives the slot that already holds the name, or claims the first empty one and loads its strip.
// With four other actors seated the answer is -1 and nobody is displaced.
int CMessageDlg::ActorSlot(int nameIndex) {
    const std::string& name = links_.names.Name(nameIndex);
    for (int s = 0; s < static_cast<int>(actors_.size()); ++s) {
        std::string& actor = actors_[static_cast<std::size_t>(s)];
        if (actor == name) return s;
        if (actor.empty()) {
            actor = name;
            LoadFaceStrips();
            return s;
        }
    }
    return -1;
}

std::string CMessageDlg::Actor(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(actors_.size())) return {};
    return actors_[static_cast<std::size_t>(slot)];
}

// Stores the name alone; the strips and plates follow at the next LoadFaceStrips.
void CMessageDlg::SetActor(int slot, const std::string& name) {
    if (slot < 0 || slot >= static_cast<int>(actors_.size())) return;
    actors_[static_cast<std::size_t>(slot)] = name;
}

// The strips come first because each plate is cut from the bottom of its strip.
void CMessageDlg::LoadFaceStrips() {
    for (int s = 0; s < static_cast<int>(actors_.size()); ++s) {
        const std::string& actor = actors_[static_cast<std::size_t>(s)];
        // Slots are expected to fill from the front: no strip is loaded behind an empty one.
        if (actor.empty()) break;
        DrawFaceStrip(s, NameIndex(links_.names, actor));
    }
    // Wipes the plates of actors who have left before the present ones are drawn.
    surface.CopyRect(kPlateRow.x, kPlateRow.y, kPlateRow.width, kPlateRow.height, surface,
                     kPlateRow.x, kPlateRow.y + kHeight);
    for (int s = 1; s < static_cast<int>(actors_.size()); ++s) {
        if (!actors_[static_cast<std::size_t>(s)].empty())
            DrawNamePlate(s, kPlateX[static_cast<std::size_t>(s)]);
    }
}

void CMessageDlg::DrawFaceStrip(int slot, int nameIndex) {
    // A name outside the table has no strip; its area keeps what it held.
    if (nameIndex < 0) return;
    const int y = StripY(slot);
    // The player may bring a face of his own for the protagonist.
    if (nameIndex == NameTable::kProtagonist) {
        const std::optional<std::filesystem::path> face =
            platform::findNoCase(links_.dataFolder, "FACE.BMP");
        // A missing file, or one that cannot be drawn, falls through to the archive's picture.
        if (face && surface.DrawBitmapFile(*face, 0, y)) return;
    }
    std::string code;
    TwoDigitCode(nameIndex, code);
    surface.DrawArchiveImage(Context().partsArchive, "MSG_FC" + code, 0, y);
}

// The plate lies under the 80 rows of faces: for slot 1 at 384 + 80 = 464, filling the strip's
// last 22 rows.
void CMessageDlg::DrawNamePlate(int slot, int x) {
    surface.CopyRect(x, kPlateRow.y, kPlate.width, kPlate.height, surface, 0,
                     StripY(slot) + kFaceSize);
}

void CMessageDlg::onMessage(const platform::Message& message) {
    if (message.id == WM_RESUME_SCRIPT)
        interpreter_.Step();
    else
        CPanelDlg::onMessage(message);
}

void CMessageDlg::onTimer(platform::TimerId id) {
    if (id == kTextTimer) DrawNextCharacter();
    if (id == kCaretTimer) BlinkCaret();
    if (id == kAdvanceTimer) OnAdvanceTimer();
}

void CMessageDlg::onShow(bool showing) {
    CPanelDlg::onShow(showing);
    if (showing) {
        LoadFaceStrips();
        return;
    }
    // The answer window must not stay behind when the window it belongs to goes.
    answerDlg_.hide();
    if (Context().mainWindow) Context().mainWindow->update();
}

// All four slots are overwritten, empty names included, so no actor of the segment before remains.
// The interpreter must be placed before Resume posts the step that reads from it.
void CMessageDlg::StartSegment(LineList& list, LinePosition position, const Actors& actors) {
    for (std::size_t slot = 0; slot < actors.size(); ++slot)
        SetActor(static_cast<int>(slot), actors[slot]);
    speaker_.clear();
    LoadFaceStrips();
    interpreter_.Start(list, position);
    Resume();
}

void CMessageDlg::ResumeAt(LinePosition position) {
    interpreter_.MoveTo(position);
    Resume();
}

// Sets the ready flag itself, because the line before may have been broken off while it was still
// being drawn.
void CMessageDlg::Resume() {
    interpreter_.SetAdvanceReady(true);
    post(WM_RESUME_SCRIPT);
}

void CMessageDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    CPanelDlg::OnLeftButtonUp(event);
    // A click while the line is still being drawn does nothing.
    AdvanceLine();
}

void CMessageDlg::OnOtherMouse(const platform::MouseEvent& event) {
    if (event.action == platform::MouseAction::WheelUp) backlog_.Open();
}

void CMessageDlg::onKey(const platform::KeyEvent& event) {
    if (event.pressed && !InputHeld()) {
        switch (event.key) {
            case platform::Key::Enter:
            case platform::Key::Space:
                AdvanceLine();
                return;
            case platform::Key::PageUp:
            case platform::Key::Up:
                backlog_.Open();
                return;
            case platform::Key::Ctrl:
                // Ctrl moves on a read line that is waiting; one still being drawn is finished by
                // the next text tick instead.
                if (lineWaiting_ && SkipsNow()) AdvanceLine();
                return;
            default:
                break;
        }
    }
    CPanelDlg::onKey(event);
}

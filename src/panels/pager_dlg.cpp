// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/pager_dlg.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "builtin/texts.h"
#include "panels/character_card.h"
#include "panels/day_intents.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/calendar.h"
#include "state/pict_doc.h"

namespace {

// Shows the messages of one script segment, one at a time, with arrows to leaf through them and a
// button to confirm. SetScript notes where the segment lies, and Refresh reads it into messages_
// and draws; RestoreShown puts messages in directly instead. Draw builds the whole picture afresh
// from the skin and messageIndex_. A mouse press is held in pressedControl_ from button down until
// release or loss of the capture, and takes effect on release over the same control.
constexpr int kWidth = 280;
constexpr int kHeight = 135;  // the shown rows; the skin lies right below them
constexpr std::string_view kBackground = "BGRND000";

// The arrow keys are round: a press counts only where the mask is black.
constexpr platform::Size kArrow{26, 25};
// The mask shares its rows with the arrow looks but ends at x 25, before the first look at x 52.
constexpr platform::Point kArrowMask{0, kHeight + 587};
constexpr int kArrowLooksY = kHeight + 587;
struct ArrowKey {
    platform::Point shownAt;
    int usableX;  // then the pressed and the unusable look, each one arrow further right
};
// Up has its looks at x 52, 78 and 104, down at 130, 156 and 182, in the order usable, pressed,
// unusable.
constexpr ArrowKey kUp{{195, 58}, 52};
constexpr ArrowKey kDown{{222, 58}, 130};

constexpr platform::Rect kConfirmRect{184, 106, 80, 22};
// Lies one pixel inside kConfirmRect, so the button's very edge does not react.
constexpr HitRange kConfirmRange{185, 107, 263, 127};
constexpr platform::Point kConfirmNormal{0, kHeight + 612};
constexpr platform::Point kConfirmPressed{80, kHeight + 612};

// The date: one 35 x 10 block per day, two columns of fourteen days.
constexpr platform::Size kDate{35, 10};
constexpr platform::Point kDateShownAt{181, 22};
constexpr platform::Point kFirstDate{208, kHeight + 455};
constexpr int kDaysPerColumn = 14;

// A message: olive Gothic, 14 high, 20 bytes to a line, 21 pixels between lines.
constexpr platform::Point kTextAt{116, 38};
constexpr Text kTextFace = texts::kGothicFace;
constexpr platform::Color kTextColour = platform::rgb(52, 56, 0);
constexpr int kGlyphHeight = 14;
constexpr int kLineGap = 7;
constexpr int kBytesPerLine = 20;

// Any control but the up arrow gets the down arrow's key, so kConfirm must be sorted out before.
const ArrowKey& KeyFor(int control) {
    return control == CPagerDlg::kUpArrow ? kUp : kDown;
}

// The arrow key's rectangle without its outermost pixels.
bool InArrowBounds(const ArrowKey& key, platform::Point point) {
    return point.x > key.shownAt.x && point.x < key.shownAt.x + kArrow.width &&
           point.y > key.shownAt.y && point.y < key.shownAt.y + kArrow.height;
}

}  // namespace

CPagerDlg::CPagerDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Pager) {}

// Keeps the list's address and reads nothing yet; the list must still exist when Refresh runs.
void CPagerDlg::SetScript(LineList& lines, LinePosition header) {
    scriptList_ = &lines;
    scriptPos_ = header;
}

// The index is forced into range: 7 with three messages becomes 2, and with no messages it is 0.
// Nothing is drawn here.
void CPagerDlg::RestoreShown(std::vector<std::string> messages, int index) {
    messages_ = std::move(messages);
    messageIndex_ = std::clamp(index, 0, std::max(0, static_cast<int>(messages_.size()) - 1));
    // With no list, Refresh finds no lines to read until SetScript names one.
    scriptList_ = nullptr;
    scriptPos_ = kFirstLine;
}

void CPagerDlg::Refresh() {
    CPanelDlg::Refresh();
    Stage().View().ShowPicture(std::string(kBackground));
    messages_.clear();
    std::string line;
    // Reads up to and including the exit line, or to the end of the list if none comes.
    while (scriptList_ && NextLine(*scriptList_, scriptPos_, line)) {
        messages_.push_back(line);
        if (ContainsWord(line, script_words::kExit)) break;
    }
    // The segment's last line read is its end mark, never a message.
    if (!messages_.empty()) messages_.pop_back();
    messageIndex_ = 0;
    Draw();
}

void CPagerDlg::OnOK() {
    Stage().Intents().PagerConfirmed();
}

bool CPagerDlg::InArrowShape(int control, platform::Point point) const {
    const ArrowKey& key = KeyFor(control);
    // Checked first, so that the pixel read below stays inside the mask and off the neighbouring
    // pictures.
    if (!InArrowBounds(key, point)) return false;
    const platform::Point inMask{point.x - key.shownAt.x, point.y - key.shownAt.y};
    // For the up arrow, point (205, 70) is (10, 12) in the mask, so pixel (10, 734) of the surface
    // decides.
    return surface.GetPixel(kArrowMask.x + inMask.x, kArrowMask.y + inMask.y) == 0;
}

// An arrow with no message to go to is not a control at all, and -1 stands for none. Presses
// therefore cannot take messageIndex_ out of range.
int CPagerDlg::ControlAt(platform::Point point) const {
    if (HasPrevious() && InArrowShape(kUpArrow, point)) return kUpArrow;
    if (HasNext() && InArrowShape(kDownArrow, point)) return kDownArrow;
    if (kConfirmRange.contains(point)) return kConfirm;
    return -1;
}

void CPagerDlg::DrawControl(int control, bool pressed) {
    if (control == kConfirm) {
        const platform::Point from = pressed ? kConfirmPressed : kConfirmNormal;
        surface.CopyRect(kConfirmRect.x, kConfirmRect.y, kConfirmRect.width, kConfirmRect.height,
                         surface, from.x, from.y);
    } else {
        const ArrowKey& key = KeyFor(control);
        // The pressed look lies one arrow width, 26 pixels, right of the usable one.
        surface.CopyRect(key.shownAt.x, key.shownAt.y, kArrow.width, kArrow.height, surface,
                         key.usableX + (pressed ? kArrow.width : 0), kArrowLooksY);
    }
    invalidate();
    Flush();
}

void CPagerDlg::Draw() {
    // The clean skin has to go down first, as it wipes the message, date and keys of the last
    // drawing.
    surface.CopyRect(0, 0, kWidth, kHeight, surface, 0, kHeight);
    const auto drawArrow = [this](const ArrowKey& key, bool usable) {
        surface.CopyRect(key.shownAt.x, key.shownAt.y, kArrow.width, kArrow.height, surface,
                         key.usableX + (usable ? 0 : 2 * kArrow.width), kArrowLooksY);
    };
    drawArrow(kUp, HasPrevious());
    drawArrow(kDown, HasNext());

    const CPictDoc& doc = Stage().Document();
    character_card::Draw(surface, kHeight, doc.currentCharacter);
    // With no messages the index is still 0, which would point past the end of the list.
    if (!messages_.empty()) {
        surface.DrawWrappedText(kTextAt.x, kTextAt.y,
                                messages_[static_cast<std::size_t>(messageIndex_)], kTextColour,
                                kGlyphHeight, 0, kLineGap, kBytesPerLine, kTextFace);
    }
    // A day outside the calendar shows no date. Day 17 is column 1, row 3, so its block is taken
    // from x 243, y 620.
    if (doc.dayIndex >= 0 && doc.dayIndex < kDayCount) {
        const int column = doc.dayIndex / kDaysPerColumn;
        const int row = doc.dayIndex % kDaysPerColumn;
        surface.CopyRect(kDateShownAt.x, kDateShownAt.y, kDate.width, kDate.height, surface,
                         kFirstDate.x + kDate.width * column, kFirstDate.y + kDate.height * row);
    }
    invalidate();
}

void CPagerDlg::OnLeftButtonDown(const platform::MouseEvent& event) {
    // Captured even when no control is hit, so the release comes here wherever the pointer is by
    // then.
    captureMouse();
    pressedControl_ = ControlAt(event.point);
    if (pressedControl_ != -1) DrawControl(pressedControl_, true);
}

void CPagerDlg::OnMouseMove(const platform::MouseEvent& event) {
    if (pressedControl_ == -1 || (event.keys & platform::kLeftButton) == 0) return;
    // The key comes up while the pointer is off it and goes down again when it returns, as long as
    // the button is held.
    DrawControl(pressedControl_, ControlAt(event.point) == pressedControl_);
}

void CPagerDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    // The press ends before the capture goes, so losing it changes nothing more.
    const int control = pressedControl_;
    pressedControl_ = -1;
    releaseMouse();
    const bool onControl = control != -1 && ControlAt(event.point) == control;
    if (onControl && control == kConfirm) {
        // The button is shown raised before OnOK hands over to the day's flow, since the return
        // skips the Draw below.
        DrawControl(kConfirm, false);
        OnOK();
        return;
    }
    // Safe to step without a range check, because ControlAt answers an arrow just when there is a
    // message on that side.
    if (onControl && control == kUpArrow) --messageIndex_;
    if (onControl && control == kDownArrow) ++messageIndex_;
    // Also needed when the release missed the control: it brings the keys back to their resting
    // look.
    Draw();
}

// A capture taken away in mid-press drops the press without acting on it. After an ordinary
// release pressedControl_ is already -1, so this returns at once.
void CPagerDlg::onCaptureLost() {
    if (pressedControl_ == -1) return;
    pressedControl_ = -1;
    Draw();
}

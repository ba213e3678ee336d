// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/select_dlg.h"

#include <string>
#include <string_view>

#include "builtin/texts.h"
#include "panels/day_intents.h"
#include "platform/ui/desktop.h"
#include "resources/bind_file.h"
#include "resources/text_utils.h"
#include "script/script_words.h"
#include "state/pict_doc.h"

namespace {

// The availability table: a heading, then one line per character with one two-byte
// mark per day of the calendar. Only its first bytes are read.
constexpr std::string_view kTableEntry = "OutIn.sin";
constexpr std::size_t kTableBytes = 1024;
constexpr Text kBusyMark = texts::kBusyMark;

// The skin lies below the 130 shown rows: first the face, then one row of plate looks
// per character: normal released, normal pressed, second released, second pressed.
constexpr int kPlateLooksTop = 130 + 130;
constexpr platform::Size kPlate{100, 22};
constexpr int kSecondLookX = 200;

// Where each character's plate sits in the client area, by character.
constexpr std::array<platform::Point, kCharacterCount> kPlateCorners = {{
    {140, 30},   // 0
    {36, 30},    // 1
    {140, 54},   // 2
    {244, 30},   // 3
    {140, 78},   // 4
    {244, 54},   // 5
    {36, 54},    // 6
    {36, 78},    // 7
    {244, 78},   // 8
    {244, 102},  // 9
    {36, 102},   // 10
    {140, 102},  // 11
}};

// A plate reacts one pixel inside its drawn rectangle on every side.
PanelButton PlateButton(int character, int state) {
    const platform::Point at = kPlateCorners[static_cast<std::size_t>(character)];
    const int lookX = state == CSelectDlg::kBusy ? kSecondLookX : 0;
    const int lookY = kPlateLooksTop + kPlate.height * character;
    const HitRange range{at.x + 1, at.y + 1, at.x + kPlate.width - 1, at.y + kPlate.height - 1};
    return {.rect = {at.x, at.y, kPlate.width, kPlate.height},
            .normalImage = {lookX, lookY},
            .pressedImage = {lookX + kPlate.width, lookY},
            .pressRange = range,
            .releaseRange = range};
}

// The mark of the day in a character's line as read, line end included; a line that
// ends before it has none.
int StateOfMark(std::string_view line, int day) {
    if (day < 0) return CSelectDlg::kAbsent;
    const std::size_t at = 2 * static_cast<std::size_t>(day);
    if (at + 2 > line.size()) return CSelectDlg::kAbsent;
    const std::string_view mark = line.substr(at, 2);
    if (mark == script_words::kFreeMark) return CSelectDlg::kFree;
    if (mark == kBusyMark) return CSelectDlg::kBusy;
    return CSelectDlg::kAbsent;
}

bool InRange(int character) {
    return character >= 0 && character < kCharacterCount;
}

}  // namespace

CSelectDlg::CSelectDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Select) {
    for (int character = 0; character < kCharacterCount; ++character)
        SetPlateState(character, kAbsent);
}

int CSelectDlg::LoadAvailability() {
    std::array<char, kTableBytes> buffer;
    const std::size_t size =
        Stage().ScenarioArchive().ReadEntry(kTableEntry, buffer.data(), buffer.size());
    std::string_view rest(buffer.data(), size);
    const int day = Stage().Document().dayIndex;

    // The reader stops at the first line it cannot take whole (too long, holding a NUL,
    // or cut off by the end of the bytes read): that plate and the ones after it are
    // absent rather than read from a line that is not there.
    std::string line;
    bool reading = true;
    const auto nextLine = [&] {
        reading = reading && ReadMemoryLine(rest, line);
        if (reading) rest.remove_prefix(line.size());
        return reading;
    };
    nextLine();  // the heading
    for (int character = 0; character < kCharacterCount; ++character)
        SetPlateState(character, nextLine() ? StateOfMark(line, day) : kAbsent);
    return 1;
}

void CSelectDlg::Refresh() {
    CPanelDlg::Refresh();
    for (int character = 0; character < kCharacterCount; ++character) {
        if (IsButtonLive(character))
            DrawButton(plates_[static_cast<std::size_t>(character)], false);
    }
}

int CSelectDlg::PlateState(int character) const {
    return InRange(character) ? plateStates_[static_cast<std::size_t>(character)] : kAbsent;
}

void CSelectDlg::SetPlateState(int character, int state) {
    if (!InRange(character)) return;
    plateStates_[static_cast<std::size_t>(character)] = state;
    plates_[static_cast<std::size_t>(character)] = PlateButton(character, state);
}

bool CSelectDlg::IsButtonLive(int character) const {
    const int state = PlateState(character);
    return state == kFree || state == kBusy || state == kMet;
}

void CSelectDlg::OnLeftButtonDown(const platform::MouseEvent& event) {
    // Only the window the player is using takes a press, and only once it has been
    // painted since it was shown (AcceptsPress): a click that arrives while the window
    // is still being brought up cannot pick a character.
    if (desktop().activeWindow() != this) return;
    CPanelDlg::OnLeftButtonDown(event);
    // A pressed plate shows at once; a drag's looks wait for the next paint.
    if (PressedPlate() >= 0) Flush();
}

void CSelectDlg::OnButton(int character) {
    Stage().Intents().PlateChosen(character);
}

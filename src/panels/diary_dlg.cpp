// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/diary_dlg.h"

#include <algorithm>

#include "builtin/texts.h"
#include "panels/player_names.h"
#include "panels/select_dlg.h"
#include "platform/text/cp932.h"
#include "state/calendar.h"
#include "state/pict_doc.h"

namespace {

constexpr int kWeekCount = 4;
constexpr int kDaysPerWeek = 7;
constexpr int kLastDay = kDayCount - 1;

// The skin lies below the 129 shown rows: the blank face at its top with the two tab
// looks in it, then the marks and the arrow looks in one row under the face.
constexpr platform::Point kBlankFace{0, 129};
constexpr platform::Size kFace{340, 129};
constexpr platform::Point kSelectedTabLook{4, 133};
constexpr platform::Point kUnselectedTabLook{65, 133};
constexpr int kLooksRow = 258;

// Week tab k lies at (4 + 61k, 4), 21 rows high; it reacts a pixel inside its left, top
// and right edges, and only down to row 20.
constexpr platform::Size kTab{61, 21};
constexpr int kTabsLeft = 4;
constexpr int kTabsTop = 4;
constexpr PanelTabs kWeekTabs{.first = {kTabsLeft, kTabsTop},
                              .size = kTab,
                              .selectedLook = kSelectedTabLook,
                              .unselectedLook = kUnselectedTabLook,
                              .headingOffset = {5, 5},
                              .headingColour = platform::rgb(0, 0, 0),
                              .selectedWeight = 600,
                              .weight = 400};
constexpr std::array<Text, kWeekCount> kHeadings = {
    texts::kFirstWeek,
    texts::kSecondWeek,
    texts::kThirdWeek,
    texts::kFourthWeek,
};

// The buttons in hit-test order: the four tabs, then the two arrows.
constexpr int kPreviousArrow = kWeekCount;
constexpr int kNextArrow = kWeekCount + 1;
constexpr platform::Size kArrow{20, 20};

// Each arrow has a normal, a pressed and an unavailable look, side by side.
struct ArrowLooks {
    PanelButton button;
    platform::Point unavailableLook;
};

constexpr ArrowLooks Arrow(platform::Point at, int firstLookX) {
    const HitRange range{at.x + 1, at.y + 1, at.x + kArrow.width - 1, at.y + kArrow.height - 1};
    return {{.rect = {at.x, at.y, kArrow.width, kArrow.height},
             .normalImage = {firstLookX, kLooksRow},
             .pressedImage = {firstLookX + kArrow.width, kLooksRow},
             .pressRange = range,
             .releaseRange = range},
            {firstLookX + 2 * kArrow.width, kLooksRow}};
}

constexpr ArrowLooks kPreviousLooks = Arrow({9, 28}, 144);
constexpr ArrowLooks kNextLooks = Arrow({133, 28}, 204);

// A tab has no pressed look: a press on it only remembers it.
constexpr PanelButton Tab(int week) {
    const int left = kTabsLeft + kTab.width * week;
    const HitRange range{left + 1, kTabsTop + 1, left + kTab.width - 1, kTabsTop + 16};
    return {.rect = {left, kTabsTop, kTab.width, kTab.height},
            .normalImage = kUnselectedTabLook,
            .pressedImage = kUnselectedTabLook,
            .pressRange = range,
            .releaseRange = range};
}

constexpr std::array<PanelButton, kWeekCount + 2> kButtons = {
    Tab(0), Tab(1), Tab(2), Tab(3), kPreviousLooks.button, kNextLooks.button};

// Mark i (affection, dating, intimacy) is copied from (48i, 258) to (171 + 56i, 29).
constexpr platform::Size kMark{48, 18};
constexpr platform::Point kFirstMarkAt{171, 29};
constexpr int kMarkPitch = 56;
constexpr char kMarkOn = '1';

// The date, red on Sundays (day 0 is a Monday).
constexpr platform::Point kDateAt{40, 31};
constexpr int kSunday = 6;
constexpr platform::Color kSundayColour = platform::rgb(240, 0, 0);
constexpr platform::Color kWeekdayColour = platform::rgb(0, 0, 240);

// The fortune and the record: black Mincho, 34 bytes to a line, 17 pixels apart; the
// record has room for two lines.
constexpr platform::Point kFortuneAt{74, 52};
constexpr platform::Point kRecordAt{74, 90};
constexpr Text kTextFace = texts::kMinchoFace;
constexpr platform::Color kTextColour = platform::rgb(0, 0, 0);
constexpr int kTextHeight = 14;
constexpr int kDefaultWeight = 0;
constexpr int kLineGap = 3;
constexpr int kBytesPerLine = 34;
constexpr std::size_t kRecordBytes = 68;

std::string_view EntryOf(const LineList& lines, int day) {
    const std::size_t at = static_cast<std::size_t>(day);
    return at < lines.size() ? std::string_view(lines[at]) : std::string_view{};
}

// The longest start of text of at most maxBytes that ends between two characters, so
// that a cut never leaves half a double-byte character behind.
std::size_t WholeCharacterBytes(std::string_view text, std::size_t maxBytes) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + (platform::isCp932LeadByte(text[at]) ? 2 : 1);
        if (next > maxBytes) break;
        at = next;
    }
    return std::min(at, text.size());
}

}  // namespace

CDiaryDlg::CDiaryDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Diary) {}

void CDiaryDlg::Refresh() {
    LoadSkinIfReleased();
    const CPictDoc& doc = Stage().Document();
    character_ = doc.currentCharacter;
    shownDay_ = std::clamp(doc.dayIndex, 0, kLastDay);
    DrawPage();
}

void CDiaryDlg::RestoreShown(int day, int week, int character) {
    shownDay_ = std::clamp(day, 0, kLastDay);
    shownWeek_ = week;
    character_ = character;
    LoadSkinIfReleased();
    DrawPage();
}

const CharacterRecord* CDiaryDlg::ShownRecord() const {
    if (character_ < 0 || character_ >= kCharacterCount) return nullptr;
    return &Stage().Document().characters[static_cast<std::size_t>(character_)];
}

std::span<const PanelButton> CDiaryDlg::Buttons() const {
    return kButtons;
}

bool CDiaryDlg::IsButtonLive(int index) const {
    if (index == kPreviousArrow) return shownDay_ > 0;
    if (index == kNextArrow) return shownDay_ < kLastDay;
    return true;
}

void CDiaryDlg::DrawButtonLook(int index, bool pressed) {
    if (index == kPreviousArrow || index == kNextArrow) DrawArrow(index, pressed);
}

void CDiaryDlg::OnLeftButtonDown(const platform::MouseEvent& event) {
    CPanelDlg::OnLeftButtonDown(event);
    // A held arrow shows at once; a drag's looks wait for the next paint.
    if (PressedItem() == kPreviousArrow || PressedItem() == kNextArrow) Flush();
}

void CDiaryDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    // Any press ends with the page drawn again, also one released off its control.
    const bool held = PressedItem() >= 0;
    CPanelDlg::OnLeftButtonUp(event);
    if (held) DrawPage();
}

void CDiaryDlg::OnButton(int index) {
    if (index == kPreviousArrow) {
        shownDay_ = std::max(shownDay_ - 1, 0);
    } else if (index == kNextArrow) {
        shownDay_ = std::min(shownDay_ + 1, kLastDay);
    } else {
        // A week tab keeps the weekday.
        shownDay_ = kDaysPerWeek * index + shownDay_ % kDaysPerWeek;
    }
}

void CDiaryDlg::DrawWeekTabs(int week) {
    surface.CopyRect(0, 0, kFace.width, kFace.height, surface, kBlankFace.x, kBlankFace.y);
    DrawTabs(kWeekTabs, kHeadings, week);
    invalidate();
    shownWeek_ = week;
}

void CDiaryDlg::DrawPage() {
    DrawWeekTabs(shownDay_ / kDaysPerWeek);
    DrawDate();
    DrawFortune();
    DrawRecord();
    DrawArrows();
    invalidate();
}

void CDiaryDlg::DrawDate() {
    const int weekday = shownDay_ % kDaysPerWeek;
    dateLabel_ = ::DateLabel(shownDay_);
    surface.DrawText(kDateAt.x, kDateAt.y, dateLabel_,
                     weekday == kSunday ? kSundayColour : kWeekdayColour, kDefaultWeight);
}

void CDiaryDlg::DrawFortune() {
    // The fortune text is followed by one character per mark, "1" where it is on.
    const CharacterRecord* record = ShownRecord();
    const std::string_view entry =
        record ? EntryOf(record->fortuneLines, shownDay_) : std::string_view{};
    marks_.fill(false);
    fortuneText_.clear();
    if (entry.size() <= kMarkCount) return;

    const std::string_view flags = entry.substr(entry.size() - kMarkCount);
    for (int i = 0; i < kMarkCount; ++i) {
        if (flags[static_cast<std::size_t>(i)] != kMarkOn) continue;
        marks_[static_cast<std::size_t>(i)] = true;
        surface.CopyRect(kFirstMarkAt.x + kMarkPitch * i, kFirstMarkAt.y, kMark.width, kMark.height,
                         surface, kMark.width * i, kLooksRow);
    }
    fortuneText_ = entry.substr(0, entry.size() - kMarkCount);
    DrawBody(kFortuneAt, fortuneText_);
}

void CDiaryDlg::DrawRecord() {
    const CharacterRecord* record = ShownRecord();
    const CPictDoc& doc = Stage().Document();
    recordText_ = WithPlayerNames(record ? EntryOf(record->dayTexts, shownDay_) : "",
                                  Stage().Names(), doc.playerGivenName, doc.playerSurname);
    if (recordText_.size() > kRecordBytes)
        recordText_.resize(WholeCharacterBytes(recordText_, kRecordBytes));
    // Today's record of a character who cannot be met today is not told yet.
    if (shownDay_ == doc.dayIndex && Stage().Select().PlateState(character_) == CSelectDlg::kBusy)
        recordText_.clear();
    DrawBody(kRecordAt, recordText_);
}

void CDiaryDlg::DrawArrows() {
    DrawArrow(kPreviousArrow, false);
    DrawArrow(kNextArrow, false);
}

void CDiaryDlg::DrawArrow(int index, bool pressed) {
    const ArrowLooks& looks = index == kPreviousArrow ? kPreviousLooks : kNextLooks;
    if (!IsButtonLive(index)) {
        const platform::Rect& rect = looks.button.rect;
        surface.CopyRect(rect.x, rect.y, rect.width, rect.height, surface, looks.unavailableLook.x,
                         looks.unavailableLook.y);
        invalidate(rect);
        return;
    }
    DrawButton(looks.button, pressed);
}

void CDiaryDlg::DrawBody(platform::Point at, std::string_view text) {
    surface.DrawWrappedText(at.x, at.y, text, kTextColour, kTextHeight, kDefaultWeight, kLineGap,
                            kBytesPerLine, kTextFace);
}

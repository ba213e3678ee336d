// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/announce_dlg.h"

#include <array>
#include <string_view>

#include "panels/album_dlg.h"
#include "panels/command_dlg.h"
#include "panels/day_intents.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "resources/text_utils.h"
#include "state/pict_doc.h"

namespace {

constexpr int kSkinTop = 135;  // the skin lies right below the shown rows
constexpr int kLastDay = kDayCount - 1;
constexpr int kLoopingMusic = 2;

// Blocks of the skin, in skin rows.
constexpr int kFirstDateRow = 135;
constexpr platform::Size kDateLabel{90, 22};
constexpr int kDatesPerColumn = 14;
// The x where two date columns of 90 pixels end.
constexpr int kLabelColumnX = 180;
constexpr platform::Size kLabel{85, 22};
constexpr int kDaytimeLabel = 135;
constexpr int kEveningLabel = 157;
constexpr int kNightLabel = 179;
constexpr int kLateNightLabel = 201;
// The blocks of this column follow each other every 22 rows. Between the late night label at 201
// and the first slot at 267 lie the confirm button's two looks, at 223 and 245.
constexpr std::array<int, 3> kTimeSlotLabels = {267, 289, 311};
constexpr int kLastDayLabel = 333;
// Negative, so it cannot be mistaken for a row of the skin.
constexpr int kNoLabel = -1;

// Places on the card.
constexpr platform::Point kPictureAt{12, 9};
constexpr platform::Point kDateAt{57, 79};
constexpr platform::Point kSituationAt{147, 79};
constexpr platform::Point kTimeSlotAt{96, 79};
constexpr platform::Point kLastDayAt{97, 79};

// The image places are surface coordinates, unlike the label rows above, so kSkinTop is already
// added: the normal look is at row 135 + 223 = 358.
constexpr PanelButton kConfirm{.rect = {100, 106, 80, 22},
                               .normalImage = {kLabelColumnX, kSkinTop + 223},
                               .pressedImage = {kLabelColumnX, kSkinTop + 245},
                               .pressRange = {100, 106, 180, 128},
                               .releaseRange = {100, 106, 180, 128}};
constexpr std::array<PanelButton, 1> kButtons = {kConfirm};

// A date's card, by the view's time of day.
struct DateCard {
    std::string_view picture;
    int label;
};
constexpr std::array<DateCard, 3> kDateCards = {
    {{"ANC_EVEG", kDaytimeLabel}, {"ANC_EVEG", kEveningLabel}, {"ANC_DNIT", kLateNightLabel}}};

const std::string kMonologuePicture = "ANC_MN";
const std::string kProtagonistMonologue = "ANC_MN13";

}  // namespace

// What a card shows and what comes with it.
struct CAnnounceDlg::Card {
    // No leaves the window's visibility as it is, Yes calls show(), and AndUpdated calls update()
    // after that.
    enum class Showing { No, Yes, AndUpdated };

    std::string picture{};  // a part image at kPictureAt; empty for none
    int label = kNoLabel;
    platform::Point labelAt = kSituationAt;
    std::string_view background{};  // shown in the main view; empty for none
    Showing showing = Showing::No;
    // With no music named, ShowCard leaves alone whatever is playing. The two views point at
    // string literals, so a Card can be returned and copied freely.
    std::string_view music{};  // looped; empty for none
};

CAnnounceDlg::CAnnounceDlg(const PanelContext& context)
    : CPanelDlg(context, PanelTemplateId::Announce) {}

std::span<const PanelButton> CAnnounceDlg::Buttons() const {
    return kButtons;
}

void CAnnounceDlg::Refresh() {
    CPictDoc& doc = Stage().Document();
    ComposeBlankCard();
    Stage().Map().hide();
    Stage().Guide().hide();
    // A meeting card names the time slot instead of the date.
    if (doc.Phase() != DayPhase::Main || doc.hasDayEvent != 0) CopyDateLabel();
    if (doc.Phase() == DayPhase::ScanLater && doc.dayIndex == kLastDay) {
        // The last evening has no date: the card only says the days are over.
        ComposeBlankCard();
        ShowCard({.picture = "ANC_EVEG", .label = kLastDayLabel, .labelAt = kLastDayAt});
        PrepareEnding();
        return;
    }
    ShowCard(CardForPhase());
}

void CAnnounceDlg::ComposeBlankCard() {
    // The base version must be named. A plain Refresh() would call this class's override, which
    // calls this method again without end.
    CPanelDlg::Refresh();
    DrawButton(kConfirm, false);
}

CAnnounceDlg::Card CAnnounceDlg::CardForPhase() {
    using Showing = Card::Showing;
    CPictDoc& doc = Stage().Document();
    switch (doc.Phase()) {
        case DayPhase::Main: {
            if (doc.hasDayEvent == 0) {
                const bool slot = doc.TimeSlot() >= 0 && doc.TimeSlot() < 3;
                return {.picture = "ANC_ROUD",
                        .label = slot ? kTimeSlotLabels[static_cast<std::size_t>(doc.TimeSlot())]
                                      : kNoLabel,
                        .labelAt = kTimeSlotAt,
                        .showing = Showing::AndUpdated,
                        .music = "bgm_11"};
            }
            // A date goes on at the time of day its script has reached.
            const int timeOfDay = Stage().TimeOfDay();
            if (timeOfDay < 0 || timeOfDay >= static_cast<int>(kDateCards.size())) return {};
            const DateCard& date = kDateCards[static_cast<std::size_t>(timeOfDay)];
            return {.picture = std::string(date.picture),
                    .label = date.label,
                    .showing = Showing::AndUpdated,
                    .music = "bgm_03"};
        }
        case DayPhase::Monologue: {
            ScriptInterpreter& interpreter = Stage().Message().Interpreter();
            std::string picture = kProtagonistMonologue;
            if (interpreter.specialAnnounce) {
                interpreter.specialAnnounce = false;
            } else {
                std::string code;
                TwoDigitCode(doc.currentCharacter, code);
                picture = kMonologuePicture + code;
            }
            return {picture, kNightLabel, kSituationAt, "BGRND000", Showing::AndUpdated, "bgm_07"};
        }
        case DayPhase::ScanLater:
            return EveningCard();
        case DayPhase::ScanMonologue:
            return {"ANC_MIDN", kNightLabel, kSituationAt, "BGRND000", Showing::Yes, "bgm_04"};
        case DayPhase::DayStart:
            return {"ANC_AFTR", kDaytimeLabel, kSituationAt, "", Showing::AndUpdated, ""};
        default:
            return {};
    }
}

CAnnounceDlg::Card CAnnounceDlg::EveningCard() {
    CPictDoc& doc = Stage().Document();
    Card card{"ANC_LNLY", kEveningLabel, kSituationAt, "BGRND007", Card::Showing::Yes, "bgm_11"};
    // Someone who waits somewhere, else someone to walk home with, else nobody. The
    // invitation wins over the walk home, as the confirm's choice of the scene does, so
    // the card announces the scene that follows.
    const int waiting = doc.FindBit2Character(doc.dayIndex);
    if (waiting != -1) {
        doc.currentCharacter = waiting;
        card.picture = "ANC_STOK";
        card.background = "BGRND017";
    } else if (doc.PendingCharacter() != -1) {
        doc.currentCharacter = doc.PendingCharacter();
        card.picture = "ANC_EVEG";
    }
    return card;
}

void CAnnounceDlg::ShowCard(const Card& card) {
    cardKind_ = card.picture;
    labelRow_ = card.label;
    if (!card.picture.empty())
        surface.DrawArchiveImage(Context().partsArchive, card.picture, kPictureAt.x, kPictureAt.y);
    // Copied after the picture, so the label lies on top wherever the two overlap.
    if (card.label != kNoLabel) CopySkinBlock(kLabelColumnX, card.label, kLabel, card.labelAt);
    invalidate();
    ViewOperations& view = Stage().View();
    // The background goes into the main view before the card is shown over it.
    if (!card.background.empty()) {
        view.ShowPicture(std::string(card.background));
        view.UpdateMainWindow();
    }
    if (card.showing != Card::Showing::No) show();
    if (card.showing == Card::Showing::AndUpdated) update();
    if (!card.music.empty()) view.PlayMusic(std::string(card.music), kLoopingMusic);
}

void CAnnounceDlg::CopyDateLabel() {
    const int day = Stage().Document().dayIndex;
    // A day outside the calendar has no label to show.
    if (day < 0 || day > kLastDay) return;
    // Day 17 is in column 17 / 14 = 1 and row 17 % 14 = 3, so its label starts at x 90 and skin
    // row 135 + 3 * 22 = 201.
    const int column = day / kDatesPerColumn;
    const int row = day % kDatesPerColumn;
    CopySkinBlock(kDateLabel.width * column, kFirstDateRow + kDateLabel.height * row, kDateLabel,
                  kDateAt);
}

void CAnnounceDlg::CopySkinBlock(int skinX, int skinY, platform::Size size, platform::Point to) {
    // Source and target are the same surface. skinY counts from the top of the skin, so the
    // evening label at 157 is read from surface row 135 + 157 = 292.
    surface.CopyRect(to.x, to.y, size.width, size.height, surface, skinX, kSkinTop + skinY);
}

void CAnnounceDlg::PrepareEnding() {
    ViewOperations& view = Stage().View();
    view.StopMusic();
    // The slideshow needs the memory: every panel that will not be seen again lets its
    // skin go, and the view's picture is made again at the slideshow's size.
    CMessageDlg& message = Stage().Message();
    // This card is left out of the list on purpose: its surface is still needed for the show()
    // below.
    CPanelDlg* const released[] = {&Stage().Photo(),     &Stage().Diary(),   &Stage().Profile(),
                                   &Stage().TimeUp(),    &Stage().Top(),     &Stage().Album(),
                                   &Stage().Guide(),     &Stage().Select(),  &Stage().Command(),
                                   &message.AnswerDlg(), &message.DateDlg(), &Stage().Pager()};
    for (CPanelDlg* panel : released) panel->ReleaseSurface();
    // Must precede ShowPicture, so that "END_BACK" is drawn into the view's new picture and not
    // the one being replaced.
    Stage().PrepareEndingScreen();
    view.ShowPicture("END_BACK");
    invalidate();
    view.UpdateMainWindow();
    show();
    view.PlayMusic("bgm_11", kLoopingMusic);
}

void CAnnounceDlg::OnMouseMove(const platform::MouseEvent& event) {
    CPanelDlg::OnMouseMove(event);
    // Item 0 is the confirm button, the only entry of kButtons. The base class handles the move
    // first, and its result is flushed while the button is held.
    if (PressedItem() == 0 && DragKeysAccepted(event.keys)) Flush();
}

void CAnnounceDlg::OnButton(int index) {
    (void)index;
    // There is one button, so its index decides nothing, and a click takes the same path as OnOK.
    OnOK();
}

void CAnnounceDlg::OnOK() {
    Stage().Intents().AnnouncementConfirmed();
    hide();
}

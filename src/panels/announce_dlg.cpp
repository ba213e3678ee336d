// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/announce_dlg.h"

#include <array>
#include <string_view>

#include "panels/album_dlg.h"
#include "panels/command_dlg.h"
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
#include "resources/name_table.h"
#include "resources/text_utils.h"
#include "script/game_messages.h"
#include "script/line_search.h"
#include "script/script_words.h"
#include "state/pict_doc.h"

namespace {

constexpr int kSkinTop = 135;  // the skin lies right below the shown rows
constexpr int kLastDay = kDayCount - 1;
constexpr int kLoopingMusic = 2;

// Day-flag bits the card sets: the character was met in the choice scene, and the
// day's date began.
constexpr std::int32_t kDayFlagMet = 0x80;
constexpr std::int32_t kDayFlagDateBegun = 0x40;

// Blocks of the skin, in skin rows.
constexpr int kFirstDateRow = 135;
constexpr platform::Size kDateLabel{90, 22};
constexpr int kDatesPerColumn = 14;
constexpr int kLabelColumnX = 180;
constexpr platform::Size kLabel{85, 22};
constexpr int kDaytimeLabel = 135;
constexpr int kEveningLabel = 157;
constexpr int kNightLabel = 179;
constexpr int kLateNightLabel = 201;
constexpr std::array<int, 3> kTimeSlotLabels = {267, 289, 311};
constexpr int kLastDayLabel = 333;
constexpr int kNoLabel = -1;

// Places on the card.
constexpr platform::Point kPictureAt{12, 9};
constexpr platform::Point kDateAt{57, 79};
constexpr platform::Point kSituationAt{147, 79};
constexpr platform::Point kTimeSlotAt{96, 79};
constexpr platform::Point kLastDayAt{97, 79};

constexpr PanelButton kConfirm{.rect = {100, 106, 80, 22},
                               .normalImage = {kLabelColumnX, kSkinTop + 223},
                               .pressedImage = {kLabelColumnX, kSkinTop + 245},
                               .pressRange = {100, 106, 180, 128},
                               .releaseRange = {100, 106, 180, 128}};
constexpr std::array<PanelButton, 1> kButtons = {kConfirm};

// A date's card and the music it resumes to, by the view's time of day.
struct DateCard {
    std::string_view picture;
    int label;
};
constexpr std::array<DateCard, 3> kDateCards = {
    {{"ANC_EVEG", kDaytimeLabel}, {"ANC_EVEG", kEveningLabel}, {"ANC_DNIT", kLateNightLabel}}};
constexpr std::array<std::string_view, 3> kDateMusic = {"bgm_12", "bgm_11", "bgm_13"};

const std::string kMonologuePicture = "ANC_MN";
const std::string kProtagonistMonologue = "ANC_MN13";

bool IsCharacter(int index) {
    return index >= 0 && index < kCharacterCount;
}

}  // namespace

// What a card shows and what comes with it.
struct CAnnounceDlg::Card {
    enum class Showing { No, Yes, AndUpdated };

    std::string picture{};  // a part image at kPictureAt; empty for none
    int label = kNoLabel;
    platform::Point labelAt = kSituationAt;
    std::string_view background{};  // shown in the main view; empty for none
    Showing showing = Showing::No;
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
    if (doc.phase != 1 || doc.hasDayEvent != 0) CopyDateLabel();
    if (doc.phase == 8 && doc.dayIndex == kLastDay) {
        // The last evening has no date: the card only says the days are over.
        ComposeBlankCard();
        ShowCard({.picture = "ANC_EVEG", .label = kLastDayLabel, .labelAt = kLastDayAt});
        PrepareEnding();
        return;
    }
    ShowCard(CardForPhase());
}

void CAnnounceDlg::ComposeBlankCard() {
    CPanelDlg::Refresh();
    DrawButton(kConfirm, false);
}

CAnnounceDlg::Card CAnnounceDlg::CardForPhase() {
    using Showing = Card::Showing;
    CPictDoc& doc = Stage().Document();
    switch (doc.phase) {
        case 1: {
            if (doc.hasDayEvent == 0) {
                const bool slot = doc.timeSlot >= 0 && doc.timeSlot < 3;
                return {.picture = "ANC_ROUD",
                        .label = slot ? kTimeSlotLabels[static_cast<std::size_t>(doc.timeSlot)]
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
        case 5: {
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
        case 8:
            return EveningCard();
        case 9:
            return {"ANC_MIDN", kNightLabel, kSituationAt, "BGRND000", Showing::Yes, "bgm_04"};
        case 11:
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
    } else if (doc.pendingCharacter != -1) {
        doc.currentCharacter = doc.pendingCharacter;
        card.picture = "ANC_EVEG";
    }
    return card;
}

void CAnnounceDlg::ShowCard(const Card& card) {
    cardKind_ = card.picture;
    labelRow_ = card.label;
    if (!card.picture.empty())
        surface.DrawArchiveImage(Context().partsArchive, card.picture, kPictureAt.x, kPictureAt.y);
    if (card.label != kNoLabel) CopySkinBlock(kLabelColumnX, card.label, kLabel, card.labelAt);
    invalidate();
    ViewOperations& view = Stage().View();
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
    const int column = day / kDatesPerColumn;
    const int row = day % kDatesPerColumn;
    CopySkinBlock(kDateLabel.width * column, kFirstDateRow + kDateLabel.height * row, kDateLabel,
                  kDateAt);
}

void CAnnounceDlg::CopySkinBlock(int skinX, int skinY, platform::Size size, platform::Point to) {
    surface.CopyRect(to.x, to.y, size.width, size.height, surface, skinX, kSkinTop + skinY);
}

void CAnnounceDlg::PrepareEnding() {
    ViewOperations& view = Stage().View();
    view.StopMusic();
    // The slideshow needs the memory: every panel that will not be seen again lets its
    // skin go, and the view's picture is made again at the slideshow's size.
    CMessageDlg& message = Stage().Message();
    CPanelDlg* const released[] = {&Stage().Photo(),     &Stage().Diary(),   &Stage().Profile(),
                                   &Stage().TimeUp(),    &Stage().Top(),     &Stage().Album(),
                                   &Stage().Guide(),     &Stage().Select(),  &Stage().Command(),
                                   &message.AnswerDlg(), &message.DateDlg(), &Stage().Pager()};
    for (CPanelDlg* panel : released) panel->ReleaseSurface();
    Stage().PrepareEndingScreen();
    view.ShowPicture("END_BACK");
    invalidate();
    view.UpdateMainWindow();
    show();
    view.PlayMusic("bgm_11", kLoopingMusic);
}

void CAnnounceDlg::OnMouseMove(const platform::MouseEvent& event) {
    CPanelDlg::OnMouseMove(event);
    if (PressedItem() == 0 && DragKeysAccepted(event.keys)) Flush();
}

void CAnnounceDlg::OnButton(int index) {
    (void)index;
    OnOK();
}

void CAnnounceDlg::OnOK() {
    CPictDoc& doc = Stage().Document();
    switch (doc.phase) {
        case 1:
            ConfirmMeetingOrDate();
            break;
        case 5:
            ConfirmMonologue();
            break;
        case 8:
            ConfirmEvening();
            break;
        case 9:
            doc.phase = 10;
            doc.currentCharacter = 0;
            Stage().View().PostToView(WM_ADVANCE_FLOW);
            break;
        case 11:
            ConfirmMorning();
            break;
        default:
            break;
    }
    hide();
}

void CAnnounceDlg::ConfirmMeetingOrDate() {
    CPictDoc& doc = Stage().Document();
    ViewOperations& view = Stage().View();
    if (doc.hasDayEvent != 0) {
        view.StopMusic();
        const int timeOfDay = Stage().TimeOfDay();
        if (Stage().KeepMusic() == 0 && timeOfDay >= 0 &&
            timeOfDay < static_cast<int>(kDateMusic.size()))
            view.PlayMusic(std::string(kDateMusic[static_cast<std::size_t>(timeOfDay)]),
                           kLoopingMusic);
        view.SetKeepMusic(0);
        Stage().Message().PostToWindow(WM_RESUME_SCRIPT);
        return;
    }
    CharacterRecord* met = CurrentRecord();
    // Without a character there is no one to meet; the card only goes.
    if (!met) return;
    PositionAtMarker(met->scriptLines, script_words::kMainSection, Stage().Cursors().curLine);
    doc.phase = 1;
    doc.timeSlot += 1;
    doc.SetDayFlag(kDayFlagMet, doc.currentCharacter, doc.dayIndex);
    Stage().Message().Interpreter().SetAdvanceReady(true);
    view.PostToView(WM_ADVANCE_FLOW);
    met->AddAffection(5);
}

void CAnnounceDlg::ConfirmMonologue() {
    CharacterRecord* speaker = CurrentRecord();
    if (!speaker) return;
    CMessageDlg& message = Stage().Message();
    message.StartSegment(speaker->scriptLines, message.Interpreter().ScriptPos(),
                         {Stage().Names().Name(NameTable::kProtagonist), "", "", ""});
}

void CAnnounceDlg::ConfirmEvening() {
    CPictDoc& doc = Stage().Document();
    ViewOperations& view = Stage().View();
    if (doc.dayIndex == kLastDay) {
        view.StopMusic();
        view.PostToView(WM_SHOW_ENDING);
        hide();
        view.UpdateMainWindow();
        return;
    }
    const int waiting = doc.FindBit2Character(doc.dayIndex);
    if (doc.pendingCharacter == -1 && waiting == -1) {
        doc.currentCharacter = 0;
        doc.phase = 9;
        view.StopMusic();
    } else {
        // Whoever waits somewhere goes before a walk home.
        if (doc.pendingCharacter != -1) doc.currentCharacter = doc.pendingCharacter;
        if (waiting != -1) doc.currentCharacter = waiting;
        if (CharacterRecord* record = CurrentRecord())
            PositionAtMarker(record->scriptLines, script_words::kSameDaySection,
                             Stage().Cursors().curLine);
        doc.phase = 12;
    }
    view.PostToView(WM_ADVANCE_FLOW);
}

void CAnnounceDlg::ConfirmMorning() {
    CPictDoc& doc = Stage().Document();
    ViewOperations& view = Stage().View();
    view.StopMusic();
    const int dated = doc.FindDateCharacter(doc.dayIndex);
    if (dated == -1) {
        doc.currentCharacter = 0;
        doc.phase = 7;
        view.PostToView(WM_ADVANCE_FLOW);
        return;
    }
    doc.currentCharacter = dated;
    PositionAtMarker(doc.characters[static_cast<std::size_t>(dated)].scriptLines,
                     script_words::kMainSection, Stage().Cursors().curLine);
    doc.phase = 1;
    view.PostToView(WM_ADVANCE_FLOW);
    doc.SetDayFlag(kDayFlagDateBegun, dated, doc.dayIndex);
    hide();
    // The card is not needed until the evening; its skin is loaded again then.
    surface.Release();
}

CharacterRecord* CAnnounceDlg::CurrentRecord() {
    CPictDoc& doc = Stage().Document();
    if (!IsCharacter(doc.currentCharacter)) return nullptr;
    return &doc.characters[static_cast<std::size_t>(doc.currentCharacter)];
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/date_dlg.h"

#include <array>
#include <string_view>

#include "builtin/texts.h"
#include "panels/character_card.h"
#include "panels/day_intents.h"
#include "panels/panel_stage.h"
#include "resources/message_reporter.h"
#include "state/calendar.h"
#include "state/pict_doc.h"

namespace {

// Composes the ticket on one surface whose top rows are shown and whose lower rows hold the skin
// that the pieces are copied from. Refresh lays down the blank face first, then the character's
// card and the day label over it, so that order matters. A completed click runs from
// OnLeftButtonUp through OnButton to OnOK, which hands over to the day flow.
constexpr int kWidth = 280;
constexpr int kHeight = 135;  // the shown rows; the skin lies right below them
constexpr std::string_view kSpecialOverlay = "DTE_SPCL";
constexpr platform::Point kSpecialOverlayAt{104, 8};
constexpr std::string_view kRefusalSkin = "PART_NEG";

// The five dates have a label each; on the last day there is no later day to name.
constexpr int kDateKinds = 5;
constexpr int kLastDay = kDayCount - 1;
constexpr platform::Size kLabel{118, 16};
// Label rows are stacked by ticket kind: kind 2 is copied from y = 135 + 631 + 2 * 16 = 798.
constexpr int kFirstLabelY = kHeight + 631;
constexpr platform::Point kLabelShownAt{106, 65};

constexpr Text kNoCharacter = texts::kNoCharacter;

constexpr HitRange kButtonRange{185, 107, 263, 127};
constexpr std::array<PanelButton, 1> kButton = {
    {{{184, 106, 80, 22}, {0, kHeight + 609}, {80, kHeight + 609}, kButtonRange, kButtonRange}}};

}  // namespace

CDateDlg::CDateDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Date) {}

void CDateDlg::Refresh() {
    LoadSkinIfReleased();
    if (ticketKind == kSpecialTicket)
        surface.DrawArchiveImage(Context().partsArchive, kSpecialOverlay, kSpecialOverlayAt.x,
                                 kSpecialOverlayAt.y);
    // Replaces the skin under the shown rows, so it must come before the face and card are copied
    // from there.
    if (ticketKind == kRefusalTicket)
        surface.DrawArchiveImage(Context().partsArchive, kRefusalSkin, 0, kHeight);
    surface.CopyRect(0, 0, kWidth, kHeight, surface, 0, kHeight);

    const CPictDoc& doc = Stage().Document();
    if (character_card::HasCard(doc.currentCharacter)) {
        character_card::Draw(surface, kHeight, doc.currentCharacter);
    } else if (MessageReporter* reporter = Context().surfaces.reporter) {
        // Without a card the ticket is still drawn, just with no portrait or plate; a null
        // reporter merely drops the message.
        reporter->Report(kNoCharacter);
    }
    // Only the five dates have a label row; the special and refusal tickets show none.
    if (doc.dayIndex != kLastDay && ticketKind >= 0 && ticketKind < kDateKinds) {
        surface.CopyRect(kLabelShownAt.x, kLabelShownAt.y, kLabel.width, kLabel.height, surface, 0,
                         kFirstLabelY + kLabel.height * ticketKind);
    }
    invalidate();
}

void CDateDlg::OnOK() {
    Stage().Intents().TicketConfirmed();
}

std::span<const PanelButton> CDateDlg::Buttons() const {
    return kButton;
}

void CDateDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    // Decided before the base handler runs, because the press may be over once it returns.
    const bool dismisses = PressedItem() == 0 && kButtonRange.contains(event.point);
    CPanelDlg::OnLeftButtonUp(event);
    if (dismisses) return;
    // Any other release, even one without a press, puts the normal look back and shows it at once.
    DrawButton(kButton[0], false);
    Flush();
}

void CDateDlg::OnButton(int index) {
    (void)index;
    OnOK();
}

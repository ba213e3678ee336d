// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/command_dlg.h"

#include <array>

#include "panels/album_dlg.h"
#include "panels/day_intents.h"
#include "panels/diary_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "state/pict_doc.h"

namespace {

// The skin is drawn in place: its top 44 rows are the face, and below them lie one row
// of looks per button (normal, pressed, and for go disabled), each 96 x 32.
constexpr int kLookWidth = 96;
constexpr platform::Point kGoDisabled{2 * kLookWidth, 44};

// The buttons react on their whole drawn rectangle and one pixel beyond its right and
// bottom edges.
constexpr PanelButton Button(int x, int lookY) {
    const HitRange range{x, 6, x + kLookWidth, 6 + 32};
    return {.rect = {x, 6, kLookWidth, 32},
            .normalImage = {0, lookY},
            .pressedImage = {kLookWidth, lookY},
            .pressRange = range,
            .releaseRange = range};
}

// In hit-test order: go, album, back.
constexpr std::array<PanelButton, 3> kButtons = {Button(14, 44), Button(122, 76), Button(230, 108)};

}  // namespace

CCommandDlg::CCommandDlg(const PanelContext& context)
    : CPanelDlg(context, PanelTemplateId::Command) {}

std::span<const PanelButton> CCommandDlg::Buttons() const {
    return kButtons;
}

void CCommandDlg::Refresh() {
    CPanelDlg::Refresh();
    const PanelButton& go = kButtons[0];
    if (GoLive()) {
        DrawButton(go, false);
    } else {
        surface.CopyRect(go.rect.x, go.rect.y, go.rect.width, go.rect.height, surface,
                         kGoDisabled.x, kGoDisabled.y);
    }
    DrawButton(kButtons[1], false);
    DrawButton(kButtons[2], false);
}

int CCommandDlg::PressedButton() const {
    return PressedItem() < 0 ? -1 : PressedItem() + 1;
}

bool CCommandDlg::GoLive() const {
    return Stage().Select().PlateState(Stage().Document().currentCharacter) == CSelectDlg::kFree;
}

bool CCommandDlg::IsButtonLive(int index) const {
    return index + 1 != kGo || GoLive();
}

void CCommandDlg::OnButton(int index) {
    switch (index + 1) {
        case kGo:
            Stage().Intents().MeetingChosen();
            break;
        case kAlbum:
            OpenAlbum();
            break;
        case kBack:
            Stage().Intents().MeetingDeclined();
            break;
    }
}

void CCommandDlg::OpenAlbum() {
    HideCharacterScene();
    Stage().View().UpdateMainWindow();
    Stage().Album().OpenForCurrentCharacter();
}

void CCommandDlg::HideCharacterScene() {
    hide();
    Stage().Diary().hide();
    Stage().Profile().hide();
    Stage().Photo().hide();
}

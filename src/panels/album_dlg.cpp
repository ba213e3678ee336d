// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/album_dlg.h"

#include <cstdint>
#include <string_view>

#include "panels/character_scene.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "resources/text_utils.h"
#include "state/pict_doc.h"

namespace {

constexpr int kColumns = 4;
constexpr platform::Size kThumbnail{64, 48};
// Below the face: the back button's normal and pressed looks, then the placeholder of
// a locked slot, which is also laid over a thumbnail by AND to show it pressed.
constexpr platform::Point kBackNormal{0, 272};
constexpr platform::Point kBackPressed{96, 272};
constexpr platform::Point kPlaceholder{192, 272};
constexpr int kStripTop = 320;
constexpr std::string_view kStripPrefix = "ALB_AL";

// The picture each slot holds, per character: 0..7 is picture 0..7 of the first series,
// 20..27 picture 0..7 of the second.
constexpr int kSecondSeries = 20;
// clang-format off
constexpr std::array<std::array<int, CAlbumDlg::kSlotCount>, kCharacterCount> kSlotPictures = {{
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 26, 20, 21, 22, 23, 24, 25},
    {0, 1, 4, 5, 27, 26,  2,  3,  6,  7, 20, 21, 22, 23, 24, 25},
    {0, 1, 4, 5,  2,  3,  6,  7, 27, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 20, 21, 22, 23, 24, 25, 26},
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5,  2,  3,  6,  7, 27, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 26, 20, 21, 22, 23, 24, 25},
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 20, 21, 26, 22, 23, 24, 25},
    {0, 1, 4, 5,  2,  3,  6,  7, 20, 27, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27,  2,  3,  6,  7, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5,  2,  3,  6,  7, 27, 20, 21, 22, 26, 23, 24, 25},
}};
// clang-format on

// A thumbnail reacts only strictly inside its drawn rectangle; the back button on its
// whole rectangle and one pixel beyond its right and bottom edges.
constexpr PanelButton SlotButton(int slot) {
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    const int x = 39 + 68 * column;
    const int y = 30 + 50 * row;
    const HitRange range{x + 1, y + 1, x + kThumbnail.width - 1, y + kThumbnail.height - 1};
    return {.rect = {x, y, kThumbnail.width, kThumbnail.height},
            .normalImage = {kThumbnail.width * column, kStripTop + kThumbnail.height * row},
            .pressedImage = kPlaceholder,
            .pressRange = range,
            .releaseRange = range};
}

constexpr PanelButton kBack = {.rect = {211, 232, 96, 32},
                               .normalImage = kBackNormal,
                               .pressedImage = kBackPressed,
                               .pressRange = {211, 232, 307, 264},
                               .releaseRange = {211, 232, 307, 264}};

// The sixteen slots in slot order, then the back button.
constexpr std::array<PanelButton, CAlbumDlg::kSlotCount + 1> MakeButtons() {
    std::array<PanelButton, CAlbumDlg::kSlotCount + 1> buttons{};
    for (int slot = 0; slot < CAlbumDlg::kSlotCount; ++slot)
        buttons[static_cast<std::size_t>(slot)] = SlotButton(slot);
    buttons[CAlbumDlg::kBackButton] = kBack;
    return buttons;
}
constexpr std::array<PanelButton, CAlbumDlg::kSlotCount + 1> kButtons = MakeButtons();

}  // namespace

CAlbumDlg::CAlbumDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Album) {}

std::span<const PanelButton> CAlbumDlg::Buttons() const {
    return kButtons;
}

int CAlbumDlg::Character() const {
    const int character = Stage().Document().currentCharacter;
    return character >= 0 && character < kCharacterCount ? character : -1;
}

int CAlbumDlg::SlotPictureNumber(int slot) const {
    return kSlotPictures[static_cast<std::size_t>(Character())][static_cast<std::size_t>(slot)];
}

bool CAlbumDlg::SlotSeen(int slot) const {
    if (Character() < 0) return false;
    const CharacterRecord& record =
        Stage().Document().characters[static_cast<std::size_t>(Character())];
    const int picture = SlotPictureNumber(slot);
    const std::uint8_t flag =
        picture >= kSecondSeries
            ? record.secondSeriesFlags[static_cast<std::size_t>(picture - kSecondSeries)]
            : record.firstSeriesFlags[static_cast<std::size_t>(picture)];
    return flag == kPictureSeen;
}

std::array<bool, CAlbumDlg::kSlotCount> CAlbumDlg::UnlockedSlots() const {
    std::array<bool, kSlotCount> unlocked{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        unlocked[static_cast<std::size_t>(slot)] = SlotSeen(slot);
    return unlocked;
}

std::string CAlbumDlg::SlotPicture(int slot) const {
    if (Character() < 0 || slot < 0 || slot >= kSlotCount) return {};
    const int picture = SlotPictureNumber(slot);
    const bool second = picture >= kSecondSeries;
    std::string name = second ? "WXCG" : "YTCG";
    name += TwoDigitCodes[static_cast<std::size_t>(Character())];
    name += '0';
    name += static_cast<char>('0' + (second ? picture - kSecondSeries : picture));
    return name;
}

void CAlbumDlg::Refresh() {
    LoadSkinIfReleased();
    // The strip follows the current character, so it is drawn at every opening.
    if (Character() >= 0) {
        std::string strip(kStripPrefix);
        strip += TwoDigitCodes[static_cast<std::size_t>(Character())];
        surface.DrawArchiveImage(Context().partsArchive, strip, 0, kStripTop);
    }
    // The face may leave the button's place blank; the album always opens with it.
    DrawButton(kBack, false);
    RedrawThumbnails();
}

void CAlbumDlg::OpenForCurrentCharacter() {
    Refresh();
    show();
}

void CAlbumDlg::RedrawThumbnails() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const PanelButton& button = kButtons[static_cast<std::size_t>(slot)];
        const platform::Point from = SlotSeen(slot) ? button.normalImage : kPlaceholder;
        surface.CopyRect(button.rect.x, button.rect.y, button.rect.width, button.rect.height,
                         surface, from.x, from.y);
    }
    invalidate();
}

bool CAlbumDlg::IsButtonLive(int index) const {
    return index == kBackButton || SlotSeen(index);
}

void CAlbumDlg::DrawButtonLook(int index, bool pressed) {
    const PanelButton& button = kButtons[static_cast<std::size_t>(index)];
    if (index == kBackButton || !pressed) {
        DrawButton(button, pressed);
        return;
    }
    const platform::Rect& slot = button.rect;
    surface.CopyRect(slot.x, slot.y, slot.width, slot.height, surface, button.pressedImage.x,
                     button.pressedImage.y, platform::RasterOp::And);
    invalidate(slot);
}

void CAlbumDlg::OnButton(int index) {
    if (index == kBackButton) {
        ReturnToScene();
        // The next opening loads the face afresh.
        ReleaseSurface();
        return;
    }
    Stage().View().ShowPicture(SlotPicture(index));
}

void CAlbumDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    CPanelDlg::OnLeftButtonUp(event);
    // Whatever the release did, no thumbnail stays drawn pressed; after the back
    // button there is no face left to draw on.
    if (!SurfaceLoaded()) return;
    RedrawThumbnails();
    Flush();
}

void CAlbumDlg::OnOK() {
    ReturnToScene();
}

void CAlbumDlg::ReturnToScene() {
    PanelStage& stage = Stage();
    hide();
    stage.Map().hide();
    stage.Guide().hide();
    ShowCharacterSceneBackground(stage);
    stage.View().UpdateMainWindow();
    // The scene comes back as the album found it: its panels are shown, not refreshed.
    stage.Diary().showWithoutActivation();
    stage.Photo().showWithoutActivation();
    stage.Profile().showWithoutActivation();
    stage.Command().show();
    stage.View().UpdateMainWindow();
    userClosed = false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "panels/panel_base.h"

// The album of the current character's event pictures: sixteen thumbnails, those seen
// in this game as small pictures and the others locked, a click on a thumbnail showing
// the whole picture in the main view, and a back button to the character scene.
//
// Surface: rows 0..271 the shown face, then the back button's two looks and the locked
// placeholder, and from row 320 the current character's strip of sixteen thumbnails.
class CAlbumDlg final : public CPanelDlg {
  public:
    static constexpr int kSlotCount = 16;
    // The pressed item of the back button; the slots are 0..15.
    static constexpr int kBackButton = kSlotCount;

    explicit CAlbumDlg(const PanelContext& context);

    // Lays out the current character's thumbnails, loading the face first when the
    // surface was let go. Asks for a paint; does not show the window.
    void Refresh() override;
    // Refreshes the album and shows it for the player's next click.
    void OpenForCurrentCharacter();
    // Back to the character scene; the back button does the same.
    void OnOK() override;

    // Which slots hold a picture the current character was seen in during this game.
    std::array<bool, kSlotCount> UnlockedSlots() const;
    // The event picture a slot shows in the main view ("YTCG0503"); empty when there is
    // no current character.
    std::string SlotPicture(int slot) const;

    // The player closed the album with its close box; its back button and the Window
    // menu clear it.
    bool userClosed = false;

  protected:
    std::span<const PanelButton> Buttons() const override;
    bool IsButtonLive(int index) const override;
    void DrawButtonLook(int index, bool pressed) override;
    void OnButton(int index) override;
    void OnLeftButtonUp(const platform::MouseEvent& event) override;

  private:
    void OnClosedByUser() override { userClosed = true; }

    // Every slot from the strip, or the placeholder for a picture not seen yet.
    void RedrawThumbnails();
    void ReturnToScene();
    bool SlotSeen(int slot) const;
    // The current character, or -1 when there is none.
    int Character() const;
    // The picture a slot of the current character holds: 0..7 of the first series,
    // 20..27 of the second.
    int SlotPictureNumber(int slot) const;
};

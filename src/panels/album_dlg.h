#pragma once

#include "panels/panel_base.h"

// The album of the current character's event pictures.
class CAlbumDlg final : public CPanelDlg {
  public:
    explicit CAlbumDlg(const PanelContext& context);

    // Brings the album up to date for the current character and shows it for the
    // player's next click.
    void OpenForCurrentCharacter();
};

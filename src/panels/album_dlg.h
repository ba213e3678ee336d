#pragma once

#include "panels/panel_base.h"

// The album of the current character's event pictures.
class CAlbumDlg final : public CPanelDlg {
  public:
    explicit CAlbumDlg(const PanelContext& context);
};

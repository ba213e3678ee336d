#pragma once

#include "panels/panel_base.h"

// The select window: the characters the player may meet now.
class CSelectDlg final : public CPanelDlg {
  public:
    explicit CSelectDlg(const PanelContext& context);
};

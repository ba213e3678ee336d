#pragma once

#include "panels/panel_base.h"

// The command bar of the character scene: go, album, back.
class CCommandDlg final : public CPanelDlg {
  public:
    explicit CCommandDlg(const PanelContext& context);
};

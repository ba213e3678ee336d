#pragma once

#include "panels/panel_base.h"

// The town map: where the current scene takes place.
class CMapDlg final : public CPanelDlg {
  public:
    explicit CMapDlg(const PanelContext& context);
};

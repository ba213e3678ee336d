#pragma once

#include "panels/panel_base.h"

// The town guide: a picture and a text about a place in town.
class CGuideDlg final : public CPanelDlg {
  public:
    explicit CGuideDlg(const PanelContext& context);
};

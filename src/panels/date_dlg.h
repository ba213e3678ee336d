#pragma once

#include "panels/panel_base.h"

// The date ticket of an arranged date.
class CDateDlg final : public CPanelDlg {
  public:
    explicit CDateDlg(const PanelContext& context);
};

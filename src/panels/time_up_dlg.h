#pragma once

#include "panels/panel_base.h"

// The time-up window: the ways to take leave.
class CTimeUpDlg final : public CPanelDlg {
  public:
    explicit CTimeUpDlg(const PanelContext& context);
};

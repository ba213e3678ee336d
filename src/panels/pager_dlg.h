#pragma once

#include "panels/panel_base.h"

// The pager: the evening's messages.
class CPagerDlg final : public CPanelDlg {
  public:
    explicit CPagerDlg(const PanelContext& context);
};

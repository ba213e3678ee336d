#pragma once

#include <array>
#include <string>
#include "panels/panel_base.h"
#include "state/line_list.h"

// The pager: the evening's messages.
class CPagerDlg final : public CPanelDlg {
  public:
    explicit CPagerDlg(const PanelContext& context);
    void SetScript(LineList& l, LinePosition p) { (void)l; (void)p; }
};

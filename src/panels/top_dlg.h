#pragma once

#include "panels/panel_base.h"

// The top window: the topics offered in a meeting.
class CTopDlg final : public CPanelDlg {
  public:
    explicit CTopDlg(const PanelContext& context);
};

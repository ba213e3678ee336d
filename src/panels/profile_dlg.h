#pragma once

#include "panels/panel_base.h"

// The current character's profile pages.
class CProfileDlg final : public CPanelDlg {
  public:
    explicit CProfileDlg(const PanelContext& context);
};

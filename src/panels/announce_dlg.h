#pragma once

#include "panels/panel_base.h"

// The announce card that opens each situation of the day.
class CAnnounceDlg final : public CPanelDlg {
  public:
    explicit CAnnounceDlg(const PanelContext& context);
};

#pragma once

#include "panels/panel_base.h"

// The date ticket of an arranged date.
class CDateDlg final : public CPanelDlg {
  public:
    explicit CDateDlg(const PanelContext& context);

    // 0..4 one of the five dates, 5 the special ticket, 6 a refusal.
    int ticketKind = 0;
};

#pragma once

#include "panels/panel_base.h"

// The diary: what the player did with the current character.
class CDiaryDlg final : public CPanelDlg {
  public:
    explicit CDiaryDlg(const PanelContext& context);
};

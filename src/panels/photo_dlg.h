#pragma once

#include "panels/panel_base.h"

// The photo of the current character in one of her outfits.
class CPhotoDlg final : public CPanelDlg {
  public:
    explicit CPhotoDlg(const PanelContext& context);
};

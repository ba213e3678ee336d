#pragma once

#include "panels/panel_base.h"

// The answer window: the three answers of a script's question.
class CAnswerDlg final : public CPanelDlg {
  public:
    explicit CAnswerDlg(const PanelContext& context);
};

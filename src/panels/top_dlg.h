#pragma once

#include <array>
#include <string>
#include "panels/panel_base.h"
#include "state/line_list.h"

// The top window: the topics offered in a meeting.
class CTopDlg final : public CPanelDlg {
  public:
    explicit CTopDlg(const PanelContext& context);
    void SetChoices(const std::array<std::string, 3>& c, const std::array<LinePosition, 3>& p) { (void)c; (void)p; }
};

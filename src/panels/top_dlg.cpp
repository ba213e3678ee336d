#include "panels/top_dlg.h"

CTopDlg::CTopDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Top) {}

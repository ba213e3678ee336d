#include "panels/pager_dlg.h"

CPagerDlg::CPagerDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Pager) {}

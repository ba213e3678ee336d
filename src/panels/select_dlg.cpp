#include "panels/select_dlg.h"

CSelectDlg::CSelectDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Select) {}

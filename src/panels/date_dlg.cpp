#include "panels/date_dlg.h"

CDateDlg::CDateDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Date) {}

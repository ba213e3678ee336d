#include "panels/time_up_dlg.h"

CTimeUpDlg::CTimeUpDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::TimeUp) {}

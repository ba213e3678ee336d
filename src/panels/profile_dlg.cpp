#include "panels/profile_dlg.h"

CProfileDlg::CProfileDlg(const PanelContext& context)
    : CPanelDlg(context, PanelTemplateId::Profile) {}

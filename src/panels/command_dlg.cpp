#include "panels/command_dlg.h"

CCommandDlg::CCommandDlg(const PanelContext& context)
    : CPanelDlg(context, PanelTemplateId::Command) {}

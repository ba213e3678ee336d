#include "panels/guide_dlg.h"

CGuideDlg::CGuideDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Guide) {}

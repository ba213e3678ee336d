#include "panels/photo_dlg.h"

CPhotoDlg::CPhotoDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Photo) {}

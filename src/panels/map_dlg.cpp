#include "panels/map_dlg.h"

CMapDlg::CMapDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Map) {}

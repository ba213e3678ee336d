#include "panels/announce_dlg.h"

CAnnounceDlg::CAnnounceDlg(const PanelContext& context)
    : CPanelDlg(context, PanelTemplateId::Announce) {}

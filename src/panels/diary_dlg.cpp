#include "panels/diary_dlg.h"

CDiaryDlg::CDiaryDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Diary) {}

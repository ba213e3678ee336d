#include "panels/answer_dlg.h"

CAnswerDlg::CAnswerDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Answer) {}

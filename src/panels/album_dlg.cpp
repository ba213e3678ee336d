#include "panels/album_dlg.h"

CAlbumDlg::CAlbumDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Album) {}

void CAlbumDlg::OpenForCurrentCharacter() {
    Refresh();
    show();
}

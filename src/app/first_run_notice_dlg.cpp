// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/first_run_notice_dlg.h"

#include "builtin/program_pictures.h"
#include "platform/gfx/raster.h"
#include "platform/ui/desktop.h"

namespace {

// Shows one prepared picture in a captionless window and holds the caller until the player
// dismisses it. The picture is made once, at construction, and painting copies from it only the
// area asked for. The mouse, key and close handlers all end in OnOK, which just sets closed_; the
// modal loop run by DoModal polls that flag and ends when it turns true.
platform::WindowSetup NoticeSetup() {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::None;
    setup.clientSize = kFirstRunNoticeSize;
    return setup;
}

}  // namespace

CFirstRunNoticeDlg::CFirstRunNoticeDlg(platform::Desktop& desktop)
    : platform::Window(desktop, NoticeSetup()),
      picture_(FirstRunNoticePicture(desktop.textRenderer())) {}

void CFirstRunNoticeDlg::DoModal() {
    const platform::Size frame = frameSize();
    move(
        {(desktop().size().width - frame.width) / 2, (desktop().size().height - frame.height) / 2});
    // Cleared before the loop starts, or a second showing would end at once on the flag the first
    // one left set.
    closed_ = false;
    invalidate();
    desktop().runModal(*this, [this] { return closed_; });
}

void CFirstRunNoticeDlg::onPaint(const platform::Rect& area) {
    platform::copyRect(clientBitmap(), area.x, area.y, area.width, area.height, picture_, area.x,
                       area.y, platform::RasterOp::Copy);
}

void CFirstRunNoticeDlg::onMouse(const platform::MouseEvent& event) {
    if (event.action == platform::MouseAction::Release &&
        event.button == platform::MouseButton::Left)
        OnOK();
}

void CFirstRunNoticeDlg::onKey(const platform::KeyEvent& event) {
    if (event.pressed && (event.key == platform::Key::Enter || event.key == platform::Key::Escape))
        OnOK();
}

bool CFirstRunNoticeDlg::onCloseRequest() {
    OnOK();
    return true;
}

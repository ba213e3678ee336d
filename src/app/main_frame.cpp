#include "app/main_frame.h"

#include "platform/ui/desktop.h"
#include "res/strings.h"

namespace {

platform::WindowSetup FrameSetup(const platform::Desktop& desktop) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Normal;
    setup.border = false;
    setup.title = std::string(kApplicationTitle);
    setup.clientSize = desktop.size();
    return setup;
}

}  // namespace

CMainFrame::CMainFrame(platform::Desktop& desktop, const SurfaceServices& services)
    : platform::Window(desktop, FrameSetup(desktop)), wallpaper_(services) {
    setFillsDesktop(true);
}

void CMainFrame::onPaint(const platform::Rect& area) {
    wallpaper_.Paint(clientBitmap(), area);
}

bool CMainFrame::onCloseRequest() {
    loop().quit();
    return true;
}

#include "app/main_frame.h"

#include "platform/ui/desktop.h"
#include "res/strings.h"

namespace {

platform::WindowSpec FrameSpec(const platform::Desktop& desktop) {
    platform::WindowSpec spec;
    spec.caption = platform::CaptionKind::Normal;
    spec.border = false;
    spec.title = std::string(kApplicationTitle);
    spec.clientSize = desktop.size();
    return spec;
}

}  // namespace

CMainFrame::CMainFrame(platform::Desktop& desktop, const SurfaceServices& services)
    : platform::Window(desktop, FrameSpec(desktop)), wallpaper_(services) {
    setFillsDesktop(true);
}

void CMainFrame::onPaint(const platform::Rect& area) {
    wallpaper_.Paint(clientBitmap(), area, clientToScreen({0, 0}));
}

bool CMainFrame::onCloseRequest() {
    loop().quit();
    return true;
}

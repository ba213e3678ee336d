#include "app/pict_frame.h"

#include "platform/sys/settings.h"
#include "res/strings.h"

namespace {

platform::WindowSpec GameWindowSpec(platform::Window& mainFrame,
                                    const platform::Settings& settings) {
    const platform::Rect client = mainFrame.clientRect();
    platform::WindowSpec spec;
    spec.caption = platform::CaptionKind::Normal;
    spec.title = std::string(kGameWindowTitle);
    spec.clientSize = CPictFrame::kClientSize;
    spec.parent = &mainFrame;
    spec.position = {
        settings.integer("MAINVIEW", "LEFT",
                         (client.x + client.right()) / 2 - CPictFrame::kClientSize.width / 2),
        settings.integer("MAINVIEW", "TOP",
                         client.y + (client.height - CPictFrame::kClientSize.height) / 5 - 10)};
    return spec;
}

}  // namespace

CPictFrame::CPictFrame(platform::Window& mainFrame, const platform::Settings& settings)
    : platform::Window(mainFrame.desktop(), GameWindowSpec(mainFrame, settings)) {}

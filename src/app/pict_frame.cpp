#include "app/pict_frame.h"

#include "platform/sys/settings.h"
#include "res/strings.h"
#include "view/panel_placement.h"

namespace {

platform::WindowSpec GameWindowSpec(platform::Window& mainFrame,
                                    const platform::Settings& settings) {
    const platform::Rect client = mainFrame.clientRect();
    const platform::Point centred{
        (client.x + client.right()) / 2 - CPictFrame::kClientSize.width / 2,
        client.y + (client.height - CPictFrame::kClientSize.height) / 5 - 10};
    const platform::Point stored{settings.integer("MAINVIEW", "LEFT", centred.x),
                                 settings.integer("MAINVIEW", "TOP", centred.y)};
    platform::WindowSpec spec;
    spec.caption = platform::CaptionKind::Normal;
    spec.title = std::string(kGameWindowTitle);
    spec.clientSize = CPictFrame::kClientSize;
    spec.parent = &mainFrame;
    // The same rule as the panels': a bad settings file never puts the game off screen.
    spec.position = KeepInsideOrFallBack(stored, centred, client);
    return spec;
}

}  // namespace

CPictFrame::CPictFrame(platform::Window& mainFrame, const platform::Settings& settings)
    : platform::Window(mainFrame.desktop(), GameWindowSpec(mainFrame, settings)) {}

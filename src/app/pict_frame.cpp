#include "app/pict_frame.h"

#include "platform/sys/settings.h"
#include "res/strings.h"
#include "view/panel_placement.h"

namespace {

platform::WindowSetup GameWindowSetup(platform::Window& mainFrame,
                                      const platform::Settings& settings) {
    const platform::Rect client = mainFrame.clientRect();
    const platform::Point centred{
        (client.x + client.right()) / 2 - CPictFrame::kClientSize.width / 2,
        client.y + (client.height - CPictFrame::kClientSize.height) / 5 - 10};
    const platform::Point stored{settings.integer("MAINVIEW", "LEFT", centred.x),
                                 settings.integer("MAINVIEW", "TOP", centred.y)};
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Normal;
    setup.title = std::string(kGameWindowTitle);
    setup.clientSize = CPictFrame::kClientSize;
    setup.parent = &mainFrame;
    // The same rule as the panels': a bad settings file never puts the game off screen.
    setup.position = KeepInsideOrFallBack(stored, centred, client);
    return setup;
}

}  // namespace

CPictFrame::CPictFrame(platform::Window& mainFrame, const platform::Settings& settings)
    : platform::Window(mainFrame.desktop(), GameWindowSetup(mainFrame, settings)) {}

// A small program to see the platform layer live: a main frame with wallpaper,
// two skinned tool windows (buttons, a timer animation), drag and close them.
// Options: --scale N, --size WxH, --fullscreen (Alt+Enter toggles it).

#include <cstdio>
#include <string>
#include <vector>

#include "platform/demo/demo_windows.h"
#include "platform/gfx/text_renderer.h"
#include "platform/host/sdl_host.h"

using namespace platform;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SdlHostOptions options;
    options.title = "platform demo";
    std::string error;
    if (!options.takeArguments(args, error)) {
        std::fprintf(stderr, "platform-demo: %s\n", error.c_str());
        return 2;
    }
    if (!args.empty()) {
        std::fprintf(stderr, "platform-demo: unknown argument \"%s\"\n", args.front().c_str());
        return 2;
    }
    auto host = SdlHost::open(options, error);
    if (!host) {
        std::fprintf(stderr, "platform-demo: %s\n", error.c_str());
        return 1;
    }
    TextRenderer text;
    host->desktop().setTextRenderer(&text);

    demo::DemoFrame frame(host->desktop());
    host->desktop().setMainWindow(&frame);
    frame.show();
    // Menu bar: the frame's MenuStrip goes here (frame.setMenuStrip) once the menu
    // widget exists; its "Message" item opens the message box below.
    demo::ButtonPanel buttons(host->desktop(), frame, {80, 80});
    demo::AnimationPanel animation(host->desktop(), frame, {360, 120});
    buttons.show();
    animation.showWithoutActivation();
    // Message box and edit field: a modal message box from the menu and an edit
    // field in a small tool window come here once those widgets exist.

    const int status = host->run();
    host->desktop().setTextRenderer(nullptr);
    return status;
}

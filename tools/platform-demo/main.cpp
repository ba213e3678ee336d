// A small program to see the platform layer live: a main frame with wallpaper and a
// menu bar, skinned tool windows (buttons, a timer animation, an edit field) to drag
// and close, a file dialog and message boxes.
// Options: --scale N, --size WxH, --fullscreen (Alt+Enter toggles it).

#include <cstdio>
#include <string>
#include <vector>

#include "demo_scene.h"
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

    int status = 0;
    {
        // The scene's windows go before the renderer they draw with.
        demo::DemoScene scene(host->desktop());
        status = host->run();
    }
    host->desktop().setTextRenderer(nullptr);
    return status;
}

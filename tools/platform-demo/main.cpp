// SPDX-License-Identifier: GPL-3.0-or-later
// A small program to see the platform layer live: a main frame with wallpaper and a
// menu bar, skinned tool windows (buttons, a timer animation, an edit field) to drag
// and close, a file dialog and message boxes.
// Options: --scale N, --size WxH, --fullscreen (Alt+Enter toggles it).

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "platform/gfx/text_renderer.h"
#include "platform/host/sdl_host.h"
#include "tool_options.h"

using namespace platform;

namespace {

constexpr const char* kUsage =
    "usage: platform-demo [--scale N] [--size WxH] [--fullscreen]\n"
    "  --scale N     show every desktop pixel N times as large (1 to 8)\n"
    "  --size WxH    use a desktop of W x H pixels (at least 640x480)\n"
    "  --fullscreen  fill the display (Alt+Enter switches)\n"
    "  --help        show this text\n"
    "  --version     show the version\n";

const ToolOptions kTool{"platform-demo", kUsage, {"--fullscreen"}, {"--scale", "--size"}};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = AnswerCommonOptions(kTool, args, std::cout, std::cerr))
        return *answered;
    SdlHostOptions options;
    options.title = "platform demo";
    std::string error;
    if (!options.takeArguments(args, error)) return RefuseUsage(kTool, error, std::cerr);
    if (!args.empty()) return RefuseUsage(kTool, "unexpected argument \"" + args.front() + "\"", std::cerr);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the SDL host on a real display, runs a small animated scene for a moment
// with the real clock, then reads back what the window shows and checks it.
// Usage: live_scene OUTPUT.png

#include <cstdio>
#include <string>

#include "platform/gfx/png_writer.h"
#include "platform/host/sdl_host.h"
#include "platform/ui/window.h"

namespace {

using namespace platform;

constexpr Color kRed = rgb(220, 0, 0);
constexpr Color kGreen = rgb(0, 200, 0);
constexpr Color kYellow = rgb(255, 255, 0);
constexpr int kTicksToRun = 5;

// Left half red, right half green; a square that turns yellow once its timer
// has ticked often enough, and then ends the run.
class Scene : public Window {
  public:
    using Window::Window;
    int ticks = 0;

  protected:
    void onPaint(const Rect& area) override {
        Bitmap& bits = clientBitmap();
        const Size size = clientSize();
        bits.fillRect(Rect{0, 0, size.width / 2, size.height}.intersected(area), kRed);
        bits.fillRect(Rect{size.width / 2, 0, size.width, size.height}.intersected(area), kGreen);
        if (ticks >= kTicksToRun) bits.fillRect({10, 10, 20, 20}, kYellow);
    }
    void onTimer(TimerId) override {
        if (++ticks < kTicksToRun) return;
        killTimer(1);
        invalidate();
        update();
        loop().quit();
    }
};

bool expectPixel(const Bitmap& shot, Point at, Color want, const char* what) {
    const Color got = shot.pixel(at.x, at.y);
    if (got == want) return true;
    std::fprintf(stderr, "live_scene: %s at (%d, %d) is %06X, not %06X\n", what, at.x, at.y, got,
                 want);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: live_scene OUTPUT.png\n");
        return 2;
    }
    SdlHostOptions options;
    options.desktopSize = {320, 240};
    options.scale = 2;
    options.title = "live scene";
    std::string error;
    auto host = SdlHost::open(options, error);
    if (!host) {
        std::fprintf(stderr, "live_scene: %s\n", error.c_str());
        return 1;
    }

    WindowSetup setup;
    setup.caption = CaptionKind::Tool;
    setup.closeBox = true;
    setup.position = {40, 30};
    setup.clientSize = {200, 120};
    Scene scene(host->desktop(), setup);
    scene.show();
    scene.setTimer(1, 20);
    host->run();

    const Bitmap shot = host->screenshot();
    if (!savePng(shot, argv[1])) std::fprintf(stderr, "live_scene: cannot write %s\n", argv[1]);
    if (shot.size() != Size{640, 480}) {
        std::fprintf(stderr, "live_scene: the window shows %dx%d, not 640x480\n", shot.width(),
                     shot.height());
        return 1;
    }
    // Desktop coordinates doubled: the scale applies on screen.
    const Point client = scene.clientToScreen({0, 0});
    auto screen = [&](int x, int y) {
        return Point{(client.x + x) * 2 + 1, (client.y + y) * 2 + 1};
    };
    bool ok = expectPixel(shot, {3, 3}, Desktop::kBackground, "the desktop");
    ok &= expectPixel(shot, screen(50, 60), kRed, "the red half");
    ok &= expectPixel(shot, screen(150, 60), kGreen, "the green half");
    ok &= expectPixel(shot, screen(15, 15), kYellow, "the animated square");
    ok &= shot.pixel(screen(50, -5).x, screen(50, -5).y) != Desktop::kBackground;  // caption
    return ok ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/ui/test_window.h"

namespace platform {
namespace {

TEST(SdlHostOptions, TakesItsOwnArgumentsAndRefusesBadValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> rest;
        int scale;
        std::optional<Size> size;
        bool fullScreen;
    };
    const Case cases[] = {
        {{"game.kva"}, true, {"game.kva"}, 0, {}, false},
        {{"--scale", "2", "a", "--size", "800x600"}, true, {"a"}, 2, Size{800, 600}, false},
        {{"--size", "800x600"}, true, {}, 0, Size{800, 600}, false},
        {{"--fullscreen"}, true, {}, 0, {}, true},
        {{"--scale"}, false, {}, 0, {}, false},
        {{"--scale", "0"}, false, {}, 0, {}, false},
        {{"--scale", "2x"}, false, {}, 0, {}, false},
        {{"--size", "100x100"}, false, {}, 0, {}, false},
        {{"--size", "800"}, false, {}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SdlHostOptions options;
        std::vector<std::string> args = c.args;
        std::string error;
        EXPECT_EQ(options.takeArguments(args, error), c.ok) << c.args[0];
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (!c.ok) continue;
        EXPECT_EQ(args, c.rest);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.desktopSize, c.size);
        EXPECT_EQ(options.fullScreen, c.fullScreen);
        EXPECT_EQ(options.fitsScreen(), c.scale == 0 && !c.size);
    }
}

// A 640 x 480 desktop shown `scale` times as large.
std::unique_ptr<SdlHost> openScaled(int scale, std::string& error) {
    SdlHostOptions options;
    options.desktopSize = {640, 480};
    options.scale = scale;
    return SdlHost::open(options, error);
}

class Quitter : public Window {
  public:
    using Window::Window;

  protected:
    void onMessage(const Message& m) override {
        if (m.id == kFirstProgramMessage) loop().quit();
    }
    void onPaint(const Rect& area) override { clientBitmap().fillRect(area, rgb(255, 0, 0)); }
};

// Runs on SDL's dummy video driver (the tests' environment chooses it).
TEST(SdlHost, ShowsTheDesktopScaledAndWakesForHandOversFromOtherThreads) {
    std::string error;
    auto host = openScaled(2, error);
    if (!host) GTEST_SKIP() << error;

    Quitter w(host->desktop(), testing::DesktopFixture::setup({100, 50}, {20, 10}));
    w.show();

    // No timer runs, so the loop sleeps with no deadline until the hand-over wakes it.
    std::thread other([&, id = w.targetId()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host->loop().postFromAnyThread(id, Message{kFirstProgramMessage});
    });
    EXPECT_EQ(host->run(), 0);
    other.join();

    const Bitmap shot = host->screenshot();
    ASSERT_EQ(shot.size(), (Size{1280, 960}));
    EXPECT_EQ(shot.pixel(201, 101), rgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(239, 119), rgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(241, 101), Desktop::kBackground);
}

// Frame after frame the window shows only what changed; what it shows must still be
// the whole desktop picture, at one scale and at two.
TEST(SdlHost, ShowsEveryChangeWhenOnlyTheChangedAreasAreSent) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::string error;
        auto host = openScaled(scale, error);
        if (!host) GTEST_SKIP() << error;
        Desktop& desktop = host->desktop();
        testing::TestWindow low(desktop, testing::DesktopFixture::setup({20, 20}, {200, 100}),
                                rgb(200, 0, 0));
        testing::TestWindow high(desktop, testing::DesktopFixture::setup({100, 60}, {50, 40}),
                                 rgb(0, 0, 200));
        low.show();
        high.show();
        const auto showAndCompare = [&] {
            host->loop().runUntilIdle();
            host->present();
            const Bitmap shot = host->screenshot();
            const Bitmap& picture = desktop.picture();
            ASSERT_EQ(shot.size(), (Size{640 * scale, 480 * scale}));
            for (int y = 0; y < shot.height(); y += 3) {
                for (int x = 0; x < shot.width(); x += 3)
                    ASSERT_EQ(shot.pixel(x, y), picture.pixel(x / scale, y / scale))
                        << x << "," << y;
            }
        };
        showAndCompare();
        high.move({300, 200});
        showAndCompare();
        low.color = rgb(0, 160, 0);
        low.invalidate({10, 10, 14, 21});
        showAndCompare();
        high.hide();
        low.raise();
        showAndCompare();
    }
}

// The one window a host has open; the renderer scales only events that name it.
std::uint32_t openWindowId() {
    for (std::uint32_t id = 1; id < 1000; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    return 0;
}

// The renderer of a scaled window maps the points of moves and clicks into the desktop
// but leaves the wheel's in window pixels; the turn must still land where the pointer is.
TEST(SdlHost, TurnsTheWheelWhereThePointerIsInDesktopCoordinates) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::string error;
        auto host = openScaled(scale, error);
        if (!host) GTEST_SKIP() << error;
        testing::TestWindow w(host->desktop(), testing::DesktopFixture::setup({100, 50}, {40, 30}));
        w.show();

        // Desktop point 120,65 in window pixels; pushing an event may rewrite it.
        const std::uint32_t window = openWindowId();
        const int x = 120 * scale, y = 65 * scale;
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = window;
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        for (const int notches : {1, 0, -2, -100}) {
            SDL_Event turn{};
            turn.type = SDL_MOUSEWHEEL;
            turn.wheel.windowID = window;
            turn.wheel.y = notches;
            turn.wheel.mouseX = x;
            turn.wheel.mouseY = y;
            SDL_PushEvent(&turn);
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_EQ(host->run(), 0);

        // The move, one notch up, none, two down, and the fast spin cut to eight.
        ASSERT_EQ(w.mice.size(), 1u + 1 + 2 + 8);
        for (std::size_t i = 1; i < w.mice.size(); ++i) {
            EXPECT_EQ(w.mice[i].action, i == 1 ? MouseAction::WheelUp : MouseAction::WheelDown)
                << i;
            EXPECT_EQ(w.mice[i].point, (Point{20, 15})) << i;
        }
    }
}

// A resized window shows the desktop enlarged to it; at a scale of one and a half the
// pixel under a click is the desktop pixel drawn there, on the window that opened one
// to one (its own surface, filled whole) and on one that opened scaled (a renderer).
// At a whole scale every desktop pixel is an even square of one colour.
TEST(SdlHost, AResizedWindowScalesThePictureAndMapsClicksExactly) {
    struct Case {
        int openedAt;
        Size resizedTo;
    };
    for (const Case c : {Case{1, {960, 720}}, Case{2, {960, 720}}, Case{1, {1920, 1440}}}) {
        SCOPED_TRACE("opened at " + std::to_string(c.openedAt) + ", resized to " +
                     std::to_string(c.resizedTo.width));
        std::string error;
        auto host = openScaled(c.openedAt, error);
        if (!host) GTEST_SKIP() << error;
        testing::TestWindow w(host->desktop(), testing::DesktopFixture::setup({100, 50}, {40, 30}),
                              rgb(200, 0, 0));
        testing::TestWindow dot(host->desktop(), testing::DesktopFixture::setup({300, 200}, {1, 1}),
                                rgb(0, 0, 200));
        w.show();
        dot.show();
        const std::uint32_t window = openWindowId();
        SDL_SetWindowSize(SDL_GetWindowFromID(window), c.resizedTo.width, c.resizedTo.height);
        const int num = c.resizedTo.width, den = 640;  // the scale, num / den
        // The first and the last output pixel of the window's area, and the one past it.
        const auto toOutput = [&](int desktop) { return desktop * num / den; };
        const Point clicks[] = {{toOutput(100), toOutput(50)},
                                {toOutput(140) - 1, toOutput(80) - 1},
                                {toOutput(140), toOutput(80)}};
        for (const Point at : clicks) {
            for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event click{};
                click.type = type;
                click.button.windowID = window;
                click.button.button = SDL_BUTTON_LEFT;
                click.button.x = at.x;
                click.button.y = at.y;
                SDL_PushEvent(&click);
            }
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_EQ(host->run(), 0);

        ASSERT_EQ(w.mice.size(), 4u);
        EXPECT_EQ(w.mice[0].point, (Point{0, 0}));
        EXPECT_EQ(w.mice[1].point, (Point{0, 0}));
        EXPECT_EQ(w.mice[2].point, (Point{39, 29}));
        EXPECT_EQ(w.mice[3].point, (Point{39, 29}));

        host->present();
        const Bitmap shot = host->screenshot();
        ASSERT_EQ(shot.size(), c.resizedTo);
        EXPECT_EQ(shot.pixel(toOutput(120), toOutput(65)), rgb(200, 0, 0));
        if (num % den == 0) {
            const int k = num / den;
            for (int y = 0; y < k; ++y) {
                for (int x = 0; x < k; ++x) {
                    EXPECT_EQ(shot.pixel(300 * k + x, 200 * k + y), rgb(0, 0, 200));
                    EXPECT_EQ(shot.pixel(300 * k + k + x, 200 * k + y), Desktop::kBackground);
                }
            }
        }
    }
}

// A logout or `kill` must not wait on a box nobody answers: each stop signal ends the
// modal loop it comes in, the nested one and the loop around them, at once.
TEST(SdlHost, AStopSignalEndsEveryModalLoopAndTheLoop) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::string error;
        auto host = openScaled(1, error);
        if (!host) GTEST_SKIP() << error;
        Desktop& desktop = host->desktop();
        testing::TestWindow outer(desktop, testing::DesktopFixture::setup({100, 50}, {40, 30}));
        testing::TestWindow inner(desktop, testing::DesktopFixture::setup({50, 30}, {60, 40}));
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(::getpid(), signal);
        });
        const auto start = std::chrono::steady_clock::now();
        bool innerCompleted = true;
        const bool outerCompleted = desktop.runModal(outer, [&] {
            innerCompleted = desktop.runModal(inner, [] { return false; });
            return false;
        });
        sender.join();
        EXPECT_FALSE(innerCompleted);
        EXPECT_FALSE(outerCompleted);
        EXPECT_EQ(host->run(), 0);  // returns at once
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

// The window manager's close button ends the modal window and then asks the main
// window to close, which may still offer to save.
TEST(SdlHost, TheWindowManagersCloseEndsTheModalLoopAndThenAsksTheMainWindow) {
    std::string error;
    auto host = openScaled(1, error);
    if (!host) GTEST_SKIP() << error;
    Desktop& desktop = host->desktop();
    testing::TestWindow main(desktop, testing::DesktopFixture::setup({300, 200}, {0, 0}));
    testing::TestWindow box(desktop, testing::DesktopFixture::setup({50, 30}, {60, 40}));
    main.show();
    desktop.setMainWindow(&main);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(desktop.runModal(box, [] { return false; }));
    EXPECT_TRUE(main.isVisible());
    host->loop().runUntilIdle();
    EXPECT_FALSE(main.isVisible());  // closed as its close box closes it
}

}  // namespace
}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "platform/gfx/text_renderer.h"
#include "test_window.h"

namespace platform {
namespace {

using testing::DesktopFixture;
using testing::TestWindow;

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);

struct PictureTest : ::testing::Test, DesktopFixture {};

TEST_F(PictureTest, VisibleWindowsAreComposedBottomToTopWithChildrenClipped) {
    TestWindow low{desktop, setup({10, 10}, {50, 50}), kRed};
    TestWindow high{desktop, setup({40, 40}, {50, 50}), kGreen};
    // The position counts from low's client area, so the child covers 40..79 across and 10..49
    // down on screen. Low ends at x 59, which cuts the child off there.
    WindowSetup s = setup({30, 0}, {40, 40});
    s.parent = &low;
    TestWindow child{desktop, s, kBlue};
    // It is not shown in this test. If it were composed, the background samples at (5, 5) and
    // (200, 150) would come out blue.
    TestWindow hidden{desktop, setup({0, 0}, {300, 200}), kBlue};
    low.show();
    child.show();
    high.show();
    loop.runUntilIdle();

    const Bitmap& picture = desktop.picture();
    // Fetching the picture settles what was pending, so nothing counts as changed until the click
    // further down.
    EXPECT_FALSE(desktop.changed());
    EXPECT_EQ(picture.size(), (Size{320, 240}));
    EXPECT_EQ(picture.pixel(5, 5), Desktop::kBackground);
    EXPECT_EQ(picture.pixel(15, 15), kRed);
    EXPECT_EQ(picture.pixel(42, 42), kGreen);  // high covers low and its child
    EXPECT_EQ(picture.pixel(41, 58), kGreen);
    // Row 39 lies just above high, which starts at 40, so the child is visible here.
    EXPECT_EQ(picture.pixel(58, 39), kBlue);                 // the child, inside low's client area
    EXPECT_EQ(picture.pixel(61, 39), Desktop::kBackground);  // clipped at low's edge
    EXPECT_EQ(picture.pixel(200, 150), Desktop::kBackground);

    click({15, 15});  // raise low above high
    EXPECT_TRUE(desktop.changed());
    // The child rises with its parent: the point was high's green and now shows the child, not
    // low's red.
    EXPECT_EQ(desktop.picture().pixel(42, 42), kBlue);
}

// A window whose paint only draws waits, on a desktop whose painting waits, until
// the picture is asked for, and then paints all that is pending at once from what it
// holds then; windows whose paint may matter (its child here) paint as ever.
TEST_F(PictureTest, PaintsThatOnlyDrawWaitForThePictureWhereThePaintingWaits) {
    for (const bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "painting waits" : "painting does not wait");
        VirtualClock ownClock;
        EventLoop ownLoop{ownClock};
        Desktop own{ownLoop, {320, 240}};
        own.setPaintingWaits(waits);
        WindowSetup drawing = setup({10, 10}, {100, 80});
        drawing.paintOnlyDraws = true;
        TestWindow view{own, drawing, kRed};
        WindowSetup childSetup = setup({20, 20}, {30, 30});
        childSetup.parent = &view;
        TestWindow child{own, childSetup, kBlue};
        TestWindow plain{own, setup({150, 10}, {40, 40}), kGreen};
        view.show();
        child.show();
        plain.show();
        ownLoop.runUntilIdle();
        EXPECT_EQ(view.paints.size(), waits ? 0U : 1U);
        EXPECT_EQ(child.paints.size(), 1U);
        EXPECT_EQ(plain.paints.size(), 1U);

        view.color = kGreen;
        view.invalidate({0, 0, 10, 10});
        view.update();
        view.invalidate({50, 50, 20, 20});
        ownLoop.runUntilIdle();
        EXPECT_EQ(view.paints.size(), waits ? 0U : 3U);

        const Bitmap& picture = own.picture();
        EXPECT_EQ(picture.pixel(12, 12), kGreen);
        EXPECT_EQ(picture.pixel(70, 70), kGreen);
        EXPECT_EQ(picture.pixel(100, 30), waits ? kGreen : kRed);
        EXPECT_EQ(picture.pixel(35, 35), kBlue);
        EXPECT_EQ(picture.pixel(160, 20), kGreen);
        EXPECT_TRUE(view.updateRect().empty());
        EXPECT_EQ(view.paints.size(), waits ? 1U : 3U);  // the waiting ones, at once
    }
}

TEST_F(PictureTest, FramesAreDrawnAroundTheClientArea) {
    WindowSetup s = setup({10, 10}, {60, 30}, CaptionKind::Tool, true);
    s.closeBox = true;
    TestWindow w{desktop, s, kRed};
    w.show();
    loop.runUntilIdle();
    const Bitmap& picture = desktop.picture();
    // The position given to setup is the frame's corner. The border and caption push the client
    // area in from it, so its origin is asked for and not assumed.
    const Point client = w.clientToScreen({0, 0});
    EXPECT_EQ(picture.pixel(client.x, client.y), kRed);
    EXPECT_NE(picture.pixel(10, 10), Desktop::kBackground);               // border
    EXPECT_NE(picture.pixel(20, 15), picture.pixel(client.x, client.y));  // caption
    EXPECT_NE(picture.pixel(20, 15), Desktop::kBackground);
}

// A child's caption looks active while its top-level window is active; activation
// moving to or from that window repaints the child's caption whole.
TEST_F(PictureTest, ActivationRepaintsTheCaptionsOfChildWindows) {
    // Borderless, as a frame that fills the desktop: its own caption is all that
    // changes with its activation.
    TestWindow main{desktop, setup({10, 10}, {200, 150}, CaptionKind::Normal, false), kRed};
    WindowSetup s = setup({20, 20}, {120, 80}, CaptionKind::Normal, true);
    s.parent = &main;
    TestWindow child{desktop, s, kGreen};
    // A panel owned by the main window: above it whichever of the two is active, so
    // that activation moves nothing in the stack.
    WindowSetup owned = setup({250, 10}, {60, 60}, CaptionKind::Tool, true);
    owned.owner = &main;
    TestWindow panel{desktop, owned, kBlue};
    main.show();
    child.show();
    panel.show();
    loop.runUntilIdle();
    // Captions run from a grey (inactive) or a blue (active) end.
    const auto blueAt = [&](const Window& w) {
        const Rect frame = w.screenFrameRect();
        const Color c = desktop.picture().pixel(frame.x + 5, frame.y + 5);
        return (c & 0xFF) > ((c >> 16) & 0xFF) + 32;
    };
    EXPECT_FALSE(blueAt(main));
    EXPECT_FALSE(blueAt(child));

    main.activate();
    loop.runUntilIdle();
    EXPECT_TRUE(blueAt(main));
    EXPECT_TRUE(blueAt(child));

    panel.activate();
    loop.runUntilIdle();
    EXPECT_FALSE(blueAt(child));
}

TEST_F(PictureTest, CaptionsShowTheirCp932TitleWhenATextRendererIsGiven) {
    WindowSetup s = setup({10, 10}, {120, 30}, CaptionKind::Normal, true);
    s.title = "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57";  // "メッセージ"
    TestWindow w{desktop, s, kRed};
    w.show();
    loop.runUntilIdle();
    // A copy, so that composing again with the renderer set cannot alter the picture it is
    // compared with.
    const Bitmap plain = desktop.picture();

    TextRenderer text;
    if (!text.hasFonts()) GTEST_SKIP() << "no Japanese font installed";
    desktop.setTextRenderer(&text);
    const Bitmap titled = desktop.picture();
    // 11 is the position 10 plus a border of 1. The width of 118 stays inside the 120 pixels of
    // the client area.
    const Rect caption{11, 11, 118, Desktop::kCaptionHeight};
    int differing = 0;
    for (int y = caption.y; y < caption.bottom(); ++y)
        for (int x = caption.x; x < caption.right(); ++x)
            differing += plain.pixel(x, y) != titled.pixel(x, y);
    EXPECT_GT(differing, 20);
    // Nothing outside the caption changes.
    const Point client = w.clientToScreen({0, 0});
    EXPECT_EQ(titled.pixel(client.x + 5, client.y + 5), kRed);
    // The renderer is a local while the desktop belongs to the fixture, so the desktop must drop
    // the pointer before the renderer is destroyed.
    desktop.setTextRenderer(nullptr);
}

// Paints a pattern that differs at every pixel and with every paint, so that a part
// of the desktop composed from stale pixels cannot pass for a fresh one.
class PatternWindow : public Window {
  public:
    using Window::Window;

  protected:
    // Only the requested area is painted, and the paint count enters the colour. Pixels outside
    // the area therefore keep the pattern of an earlier paint.
    void onPaint(const Rect& area) override {
        ++paints_;
        Bitmap& bits = clientBitmap();
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                bits.setPixel(
                    x, y, static_cast<Color>((x * 7919 + y * 104729 + paints_ * 31) * 2654435761u));
    }

  private:
    int paints_ = 0;
};

TEST_F(PictureTest, ComposingOnlyWhatChangedGivesTheSamePixelsAsComposingEverything) {
    std::vector<std::unique_ptr<PatternWindow>> windows;
    // The vector owns the windows through pointers, so the raw pointer returned stays valid when
    // the vector grows.
    auto add = [&](WindowSetup s) {
        windows.push_back(std::make_unique<PatternWindow>(desktop, s));
        return windows.back().get();
    };
    WindowSetup framed = setup({20, 20}, {120, 80}, CaptionKind::Normal, true);
    framed.closeBox = true;
    framed.title = "A";
    Window* main = add(framed);
    add(setup({60, 40}, {90, 60}));
    WindowSetup tool = setup({150, 100}, {70, 50}, CaptionKind::Tool, true);
    tool.owner = main;
    add(tool);
    WindowSetup child = setup({10, 10}, {50, 40}, CaptionKind::Tool, true);
    child.parent = main;
    add(child);
    WindowSetup grandChild = setup({30, 20}, {40, 30});
    // The last window added is the child, so this one is nested two levels deep.
    grandChild.parent = windows.back().get();
    add(grandChild);
    for (auto& w : windows) w->show();
    loop.runUntilIdle();
    // Composes the starting state, so that the steps below begin from a finished picture.
    desktop.picture();

    // The fixed seed repeats the same sequence in each run, so the step number in the trace leads
    // back to a failure.
    std::mt19937 random(2024);
    auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // One to three changes are made before the next picture, so that their areas can overlap.
        for (int change = any(3); change >= 0; --change) {
            Window& w = *windows[static_cast<std::size_t>(any(static_cast<int>(windows.size())))];
            switch (any(9)) {
                case 0:
                    // Positions run from -40 to 319 across and -40 to 239 down, so windows also
                    // hang over the desktop's edges.
                    w.move({any(360) - 40, any(280) - 40});
                    break;
                case 1:
                    w.show();
                    break;
                case 2:
                    w.showWithoutActivation();
                    break;
                case 3:
                    w.hide();
                    break;
                case 4:
                    w.raise();
                    break;
                case 5:
                    w.setTitle(std::string(static_cast<std::size_t>(any(4)), 'x'));
                    break;
                case 6:
                    w.setClientSize({20 + any(100), 20 + any(80)});
                    break;
                case 7:
                    // Draws straight into the client bitmap without invalidating. The picture has
                    // to show this too.
                    w.clientBitmap().fillRect({any(60), any(40), any(30), any(30)},
                                              static_cast<Color>(random()));
                    break;
                default:
                    w.invalidate({any(80), any(60), any(60), any(40)});
                    // Half of these paint at once; the others wait for the loop.
                    if (any(2)) w.update();
            }
        }
        loop.runUntilIdle();
        // The loop has gone idle first, so no paint is left to fall between the two pictures. This
        // one is copied before markChanged asks for a full composition.
        const Bitmap changedOnly = desktop.picture();
        desktop.markChanged();
        ASSERT_EQ(changedOnly, desktop.picture());
    }
}

}  // namespace
}  // namespace platform

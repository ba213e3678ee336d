// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "test_window.h"

namespace platform {
namespace {

using testing::DesktopFixture;
using testing::TestWindow;

// These tests check how a window gathers invalid rectangles, when they are painted, what its
// destruction leaves behind, and how its frame is measured. The fixture gives each test its own
// desktop and loop and a window whose client area is 100 by 80 and which stays hidden until a test
// shows it. Tests of pure rectangle arithmetic read the pending rectangle without running the
// loop. Paint tests show the window, run the loop and compare the recorded paints, so the order of
// showing, running and clearing that record matters.
struct WindowTest : ::testing::Test, DesktopFixture {
    TestWindow w{desktop, setup({10, 10}, {100, 80})};
};

TEST_F(WindowTest, InvalidatedRectanglesMergeAndClipToTheClientArea) {
    w.invalidate({10, 10, 5, 5});
    // The result is the bounding box of both: x runs from 10 to 40 and y from 10 to 30, which
    // gives 30 by 20, including area that neither call named.
    w.invalidate({30, 20, 10, 10});
    EXPECT_EQ(w.updateRect(), (Rect{10, 10, 30, 20}));
    // This one reaches to (140, 120) but is cut at the client edge (100, 80), so the box from (10,
    // 10) becomes 90 by 70.
    w.invalidate({90, 70, 50, 50});
    EXPECT_EQ(w.updateRect(), (Rect{10, 10, 90, 70}));
    w.invalidate({-20, -20, 5, 5});  // wholly outside: adds nothing
    EXPECT_EQ(w.updateRect(), (Rect{10, 10, 90, 70}));
}

TEST_F(WindowTest, ValidatingShrinksThePendingRectangleOnlyByWholeBands) {
    struct Case {
        Rect painted;
        Rect left;
    };
    // The pending rectangle spans x 20 to 60 and y 20 to 40. A part is removed only if the rest is
    // still one rectangle: painting rows 0 to 24 at full width leaves y 25 to 40, hence a height
    // of 15.
    const Case cases[] = {
        {{0, 0, 100, 80}, {}},                 // all of it
        {{20, 20, 40, 20}, {}},                // exactly the pending rectangle
        {{0, 0, 100, 25}, {20, 25, 40, 15}},   // a band across the top
        {{0, 30, 100, 50}, {20, 20, 40, 10}},  // a band across the bottom
        {{0, 0, 30, 80}, {30, 20, 30, 20}},    // a band down the left side
        {{50, 0, 50, 80}, {20, 20, 30, 20}},   // a band down the right side
        {{30, 25, 10, 5}, {20, 20, 40, 20}},   // a hole in the middle: kept whole
        {{70, 0, 10, 10}, {20, 20, 40, 20}},   // beside it: nothing to remove
    };
    for (const Case& c : cases) {
        // Clears what the previous case left pending; otherwise the next invalidation would merge
        // with it.
        w.validate();
        w.invalidate({20, 20, 40, 20});
        w.validate(c.painted);
        EXPECT_EQ(w.updateRect(), c.left) << c.painted.x << "," << c.painted.y << " "
                                          << c.painted.width << "x" << c.painted.height;
    }
}

TEST_F(WindowTest, UpdatePaintsThePendingRectangleAtOnceAndValidatesIt) {
    w.showWithoutActivation();
    loop.runUntilIdle();
    // Showing the window has already caused a full paint; dropping it leaves only the paint made
    // by the update below.
    w.paints.clear();
    w.color = rgb(200, 0, 0);
    w.invalidate({5, 6, 7, 8});
    EXPECT_EQ(w.updateRect(), (Rect{5, 6, 7, 8}));  // reading does not clear
    w.update();
    EXPECT_EQ(w.paints, (std::vector<Rect>{{5, 6, 7, 8}}));
    EXPECT_TRUE(w.updateRect().empty());
    EXPECT_EQ(w.clientBitmap().pixel(5, 6), rgb(200, 0, 0));
    // One pixel left of the rectangle still has its value from the first paint, so the new colour
    // stayed inside the pending area.
    EXPECT_EQ(w.clientBitmap().pixel(4, 6), 0u);
    w.update();  // nothing pending: no paint
    loop.runUntilIdle();
    EXPECT_EQ(w.paints.size(), 1u);
}

TEST_F(WindowTest, TheLoopPaintsShownWindowsAfterPostsAndKeepsHiddenOnesPending) {
    w.invalidate({0, 0, 10, 10});
    loop.runUntilIdle();
    EXPECT_TRUE(w.paints.empty());  // hidden
    EXPECT_FALSE(w.updateRect().empty());

    // Showing invalidates everything; the paint waits for the posted message.
    std::vector<std::string> order;
    struct Poster : MessageTarget {
        using MessageTarget::MessageTarget;
        std::vector<std::string>* order;
        void onMessage(const Message&) override { order->push_back("posted"); }
    } poster{loop};
    // Must be set before the loop runs, because the handler writes through this pointer.
    poster.order = &order;
    poster.post(1);
    w.showWithoutActivation();
    // One step handles one piece of work: the first is spent on the post although the window is
    // already invalid, and the second paints.
    loop.runOne();
    EXPECT_TRUE(w.paints.empty());
    loop.runOne();
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(w.paints, (std::vector<Rect>{{0, 0, 100, 80}}));
}

TEST_F(WindowTest, InvalidatingDuringAPaintAsksForAnotherPaint) {
    struct Repainter : TestWindow {
        using TestWindow::TestWindow;
        void onPaint(const Rect& area) override {
            TestWindow::onPaint(area);
            // Only the first paint asks for another. Without this condition every paint would
            // cause the next and the loop would never become idle.
            if (paints.size() == 1) invalidate({1, 1, 2, 2});
        }
    } r{desktop, setup({0, 0}, {10, 10})};
    r.showWithoutActivation();
    loop.runUntilIdle();
    EXPECT_EQ(r.paints, (std::vector<Rect>{{0, 0, 10, 10}, {1, 1, 2, 2}}));
}

TEST_F(WindowTest, ADestroyedWindowGetsNoPostOrTick) {
    auto doomed = std::make_unique<TestWindow>(desktop, setup({0, 0}, {10, 10}));
    doomed->post(kFirstProgramMessage);
    doomed->setTimer(1, 10);
    doomed->show();
    doomed->captureMouse();
    doomed.reset();
    EXPECT_EQ(desktop.captureWindow(), nullptr);
    EXPECT_EQ(desktop.activeWindow(), nullptr);
    loop.advance(clock, 100);  // would crash under the sanitizers if anything arrived
    EXPECT_FALSE(loop.nextDeadline().has_value());
}

TEST_F(WindowTest, FrameSizeAddsBorderCaptionAndMenuBand) {
    struct Band : MenuStrip {
        int height() const override { return 20; }
        void paint(Bitmap&, const Rect&) override {}
        void mouse(const MouseEvent&) override {}
    } band;
    TestWindow tool{desktop, setup({0, 0}, {100, 50}, CaptionKind::Tool, true)};
    EXPECT_EQ(tool.frameSize(), (Size{102, 50 + Desktop::kToolCaptionHeight + 2}));
    EXPECT_EQ(tool.clientOffset(), (Point{1, 1 + Desktop::kToolCaptionHeight}));

    TestWindow frame{desktop, setup({0, 0}, {10, 10})};
    frame.setMenuStrip(&band);
    // A window filling the desktop loses nothing to border or caption, only to the menu band: 240
    // - 20 = 220. After the resize it follows by itself: 300 - 20 = 280.
    frame.setFillsDesktop(true);
    EXPECT_EQ(frame.frameRect(), (Rect{0, 0, 320, 240}));
    EXPECT_EQ(frame.clientSize(), (Size{320, 220}));
    desktop.resize({400, 300});
    EXPECT_EQ(frame.clientSize(), (Size{400, 280}));
}

}  // namespace
}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "test_window.h"

namespace platform {
namespace {

using testing::DesktopFixture;
using testing::TestWindow;

struct InputTest : ::testing::Test, DesktopFixture {
    // Two overlapping windows without frames: a lies at 10..110, b at 60..160.
    TestWindow a{desktop, setup({10, 10}, {100, 100})};
    TestWindow b{desktop, setup({60, 60}, {100, 100})};
    void SetUp() override {
        a.show();
        b.show();
        loop.runUntilIdle();
    }
};

// A point or a position near 2^31 used to overflow the sums that turn one into the other.
TEST_F(InputTest, FarAwayPointsAndPositionsAreKeptWithinReach) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    b.move({kMax, kMin});
    EXPECT_EQ(b.screenFrameRect().x, kFarthestCoordinate);
    EXPECT_EQ(b.screenFrameRect().y, -kFarthestCoordinate);
    b.move({60, 60});
    b.captureMouse();
    desktop.queueMouseMove({kMin, kMax});
    loop.runUntilIdle();
    ASSERT_EQ(b.mice.size(), 1u);
    EXPECT_EQ(b.mice[0].point, (Point{-kFarthestCoordinate - 60, kFarthestCoordinate - 60}));
}

TEST_F(InputTest, MouseEventsCarryClientCoordinatesAndTheKeyStateAfterTheEvent) {
    desktop.queueKey(Key::Shift, true);
    desktop.queueMouseButton(MouseButton::Left, true, {70, 75});
    desktop.queueKey(Key::Shift, false);
    desktop.queueMouseMove({71, 76});
    desktop.queueMouseButton(MouseButton::Right, true, {71, 76});
    desktop.queueMouseButton(MouseButton::Left, false, {72, 77});
    loop.runUntilIdle();
    ASSERT_EQ(b.mice.size(), 4u);
    EXPECT_EQ(b.mice[0].point, (Point{10, 15}));
    EXPECT_EQ(b.mice[0].keys, kLeftButton | kShiftKey);
    EXPECT_EQ(b.mice[1].action, MouseAction::Move);
    EXPECT_EQ(b.mice[1].keys, kLeftButton);  // "exactly the left button"
    EXPECT_EQ(b.mice[2].keys, kLeftButton | kRightButton);
    EXPECT_EQ(b.mice[3].action, MouseAction::Release);
    EXPECT_EQ(b.mice[3].button, MouseButton::Left);
    EXPECT_EQ(b.mice[3].keys, kRightButton);
    EXPECT_TRUE(a.mice.empty());
}

TEST_F(InputTest, TheCapturingWindowGetsAllMouseInputUntilItLetsGo) {
    a.captureMouse();
    desktop.queueMouseMove({150, 150});                           // over b
    desktop.queueMouseButton(MouseButton::Left, true, {300, 5});  // over nothing
    loop.runUntilIdle();
    EXPECT_TRUE(b.mice.empty());
    ASSERT_EQ(a.mice.size(), 2u);
    EXPECT_EQ(a.mice[0].point, (Point{140, 140}));  // outside a's client area
    EXPECT_EQ(a.mice[1].point, (Point{290, -5}));

    a.releaseMouse();
    EXPECT_EQ(a.notes.back(), "capture lost");
    desktop.queueMouseMove({150, 150});
    loop.runUntilIdle();
    EXPECT_EQ(b.mice.size(), 1u);

    // Taking the capture from another window tells the loser.
    a.captureMouse();
    b.captureMouse();
    EXPECT_EQ(a.notes.back(), "capture lost");
    b.hide();  // hiding the capturing window releases it
    EXPECT_EQ(desktop.captureWindow(), nullptr);
}

TEST_F(InputTest, AClickActivatesAndRaisesTheWindowUnderIt) {
    EXPECT_TRUE(b.isActive());
    click({20, 20});
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(desktop.topLevelWindows().back(), &a);
    EXPECT_EQ(desktop.windowAt({80, 80}), &a);  // the overlap now belongs to a
    EXPECT_EQ(b.notes.back(), "inactive");
}

TEST_F(InputTest, ShowingWithoutActivationKeepsActivationAndStacking) {
    TestWindow c{desktop, setup({0, 0}, {50, 50})};
    click({20, 20});  // a on top and active
    b.hide();
    b.showWithoutActivation();
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(desktop.windowAt({80, 80}), &a);
    b.show();
    EXPECT_TRUE(b.isActive());
    EXPECT_EQ(desktop.windowAt({80, 80}), &b);
    EXPECT_EQ(b.notes,
              (std::vector<std::string>{"show", "active", "inactive", "hide", "show", "active"}));
}

TEST_F(InputTest, OwnedWindowsStayAboveTheirOwner) {
    WindowSetup s = setup({200, 0}, {30, 30});
    s.owner = &a;
    TestWindow tool{desktop, s};
    tool.showWithoutActivation();
    click({20, 20});  // raises a; its tool comes along above it
    EXPECT_EQ(desktop.topLevelWindows(), (std::vector<Window*>{&b, &a, &tool}));
    click({150, 150});  // b on top: a's tool still stays above a
    EXPECT_EQ(desktop.topLevelWindows(), (std::vector<Window*>{&a, &tool, &b}));

    // Hiding the active owned window gives activation back to its owner.
    tool.show();
    tool.hide();
    EXPECT_TRUE(a.isActive());
}

TEST_F(InputTest, DraggingACaptionMovesTheWindowAndTheCloseBoxAsksFirst) {
    WindowSetup s = setup({100, 100}, {80, 40}, CaptionKind::Tool, true);
    s.closeBox = true;
    TestWindow panel{desktop, s};
    panel.show();
    loop.runUntilIdle();

    desktop.queueMouseButton(MouseButton::Left, true, {110, 105});
    desktop.queueMouseMove({130, 95});
    desktop.queueMouseButton(MouseButton::Left, false, {130, 95});
    loop.runUntilIdle();
    EXPECT_EQ(panel.frameRect().x, 120);
    EXPECT_EQ(panel.frameRect().y, 90);
    EXPECT_TRUE(panel.mice.empty());  // the caption is not client area

    const Rect frame = panel.screenFrameRect();
    const Point box{frame.right() - 6, frame.y + 6};
    ASSERT_EQ(desktop.windowAt(box), &panel);
    panel.allowClose = false;
    click(box);
    EXPECT_TRUE(panel.isVisible());
    // Pressing the box and letting go elsewhere closes nothing.
    desktop.queueMouseButton(MouseButton::Left, true, box);
    desktop.queueMouseButton(MouseButton::Left, false, {frame.x + 5, frame.y + 30});
    loop.runUntilIdle();
    panel.allowClose = true;
    click(box);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.notes,
              (std::vector<std::string>{"show", "active", "close?", "close?", "hide", "inactive"}));
}

TEST_F(InputTest, ChildWindowsLiveInTheirParentsClientArea) {
    WindowSetup s = setup({20, 30}, {40, 40});
    s.parent = &a;
    TestWindow child{desktop, s};
    child.show();
    EXPECT_EQ(child.screenFrameRect(), (Rect{30, 40, 40, 40}));
    click({35, 45});
    ASSERT_EQ(child.mice.size(), 2u);
    EXPECT_EQ(child.mice[0].point, (Point{5, 5}));
    EXPECT_TRUE(child.hasFocus());
    EXPECT_TRUE(a.isActive());
    a.move({0, 0});
    EXPECT_EQ(child.screenFrameRect().x, 20);
}

TEST_F(InputTest, KeysGoToTheFocusAndMenuStripsSeeThemFirst) {
    struct Strip : MenuStrip {
        int height() const override { return 10; }
        void paint(Bitmap&, const Rect&) override {}
        void mouse(const MouseEvent& e) override { mice.push_back(e); }
        bool key(const KeyEvent& e) override { return e.key == Key::F10; }
        std::vector<MouseEvent> mice;
    } strip;
    b.setMenuStrip(&strip);
    desktop.queueKey(Key::Ctrl, true);
    desktop.queueKey(keyForAscii('s'), true);
    desktop.queueKey(Key::F10, true);
    desktop.queueMouseButton(MouseButton::Left, true, {65, 62});  // in b's band
    loop.runUntilIdle();
    ASSERT_EQ(b.keys.size(), 2u);
    EXPECT_EQ(b.keys[1].key, Key{'S'});
    EXPECT_EQ(b.keys[1].keys, kCtrlKey);
    ASSERT_EQ(strip.mice.size(), 1u);
    EXPECT_EQ(strip.mice[0].point, (Point{5, 2}));
    b.setMenuStrip(nullptr);  // the strip goes before the window that shows it
}

// The band starts at the client's left edge, inside the border, where the strip
// paints its titles; the border beside it is no part of it.
TEST_F(InputTest, AMenuStripOnABorderedWindowMeasuresFromTheClientsLeftEdge) {
    struct Strip : MenuStrip {
        int height() const override { return 10; }
        void paint(Bitmap&, const Rect&) override {}
        void mouse(const MouseEvent& e) override { mice.push_back(e); }
        std::vector<MouseEvent> mice;
    } strip;
    TestWindow framed{desktop, setup({100, 100}, {80, 40}, CaptionKind::Tool, true)};
    framed.setMenuStrip(&strip);
    framed.show();
    // Border 1 and caption 14: the band is 101..180 across and 115..124 down.
    desktop.queueMouseMove({106, 117});
    desktop.queueMouseButton(MouseButton::Left, true, {101, 124});
    desktop.queueMouseButton(MouseButton::Left, false, {101, 124});
    desktop.queueMouseButton(MouseButton::Left, true, {100, 117});  // the left border
    desktop.queueMouseButton(MouseButton::Left, false, {100, 117});
    desktop.queueMouseMove({181, 117});  // the right border
    loop.runUntilIdle();
    ASSERT_EQ(strip.mice.size(), 3u);
    EXPECT_EQ(strip.mice[0].point, (Point{5, 2}));
    EXPECT_EQ(strip.mice[1].action, MouseAction::Press);
    EXPECT_EQ(strip.mice[1].point, (Point{0, 9}));
    EXPECT_EQ(strip.mice[2].point, (Point{0, 9}));
    EXPECT_TRUE(framed.mice.empty());
    framed.setMenuStrip(nullptr);
}

TEST_F(InputTest, TheWheelTurnsInTheClientAreaUnderThePointer) {
    desktop.queueKey(Key::Shift, true);
    desktop.queueMouseWheel(true, {70, 75});   // over b, which lies above a
    desktop.queueMouseWheel(false, {20, 20});  // over a alone
    desktop.queueMouseWheel(true, {300, 5});   // over nothing
    loop.runUntilIdle();
    ASSERT_EQ(b.mice.size(), 1u);
    EXPECT_EQ(b.mice[0].action, MouseAction::WheelUp);
    EXPECT_EQ(b.mice[0].button, MouseButton::None);
    EXPECT_EQ(b.mice[0].point, (Point{10, 15}));
    EXPECT_EQ(b.mice[0].keys, kShiftKey);
    ASSERT_EQ(a.mice.size(), 1u);
    EXPECT_EQ(a.mice[0].action, MouseAction::WheelDown);
    EXPECT_EQ(a.mice[0].point, (Point{10, 10}));
    EXPECT_TRUE(b.isActive());  // a turn activates nothing
    EXPECT_EQ(desktop.mousePosition(), (Point{300, 5}));

    // A child's client area takes it before its parent's; a caption takes none.
    WindowSetup s = setup({20, 30}, {30, 30});
    s.parent = &a;
    TestWindow child{desktop, s};
    child.show();
    TestWindow captioned{desktop, setup({200, 100}, {50, 50}, CaptionKind::Normal, true)};
    captioned.show();
    desktop.queueMouseWheel(true, {35, 45});
    desktop.queueMouseWheel(true, {210, 105});
    loop.runUntilIdle();
    ASSERT_EQ(child.mice.size(), 1u);
    EXPECT_EQ(child.mice[0].point, (Point{5, 5}));
    EXPECT_EQ(a.mice.size(), 1u);
    EXPECT_TRUE(captioned.mice.empty());
}

TEST_F(InputTest, WhileAPressHoldsTheMouseTheWheelReachesOnlyTheHolder) {
    a.captureMouse();
    desktop.queueMouseWheel(true, {150, 150});  // over b
    desktop.queueMouseWheel(false, {20, 20});   // over a
    loop.runUntilIdle();
    EXPECT_TRUE(b.mice.empty());
    ASSERT_EQ(a.mice.size(), 1u);
    EXPECT_EQ(a.mice[0].action, MouseAction::WheelDown);
    EXPECT_EQ(a.mice[0].point, (Point{10, 10}));
    a.releaseMouse();

    // A caption drag holds it too.
    TestWindow panel{desktop, setup({200, 100}, {50, 50}, CaptionKind::Tool, true)};
    panel.show();
    desktop.queueMouseButton(MouseButton::Left, true, {210, 105});
    desktop.queueMouseWheel(true, {150, 150});
    desktop.queueMouseButton(MouseButton::Left, false, {210, 105});
    desktop.queueMouseWheel(true, {150, 150});
    loop.runUntilIdle();
    EXPECT_EQ(b.mice.size(), 1u);
}

TEST_F(InputTest, DroppedFilesGoToTheAcceptingWindowUnderThePoint) {
    desktop.queueFileDrop({20, 20}, {"/tmp/x.kva"});
    loop.runUntilIdle();
    EXPECT_NE(a.notes.back(), "drop /tmp/x.kva");  // a does not accept files yet
    a.setAcceptsFiles(true);
    desktop.queueFileDrop({20, 20}, {"/tmp/x.kva"});
    loop.runUntilIdle();
    EXPECT_EQ(a.notes.back(), "drop /tmp/x.kva");
}

// Stands for the player: at each wait it clicks the next point from its list.
class ScriptedPlayer : public LoopWaiter {
  public:
    ScriptedPlayer(DesktopFixture& f, std::vector<Point> clicks) : f_(f), clicks_(clicks) {}
    bool waitForWork(std::optional<Millis> deadline) override {
        if (next_ == clicks_.size()) return false;
        if (deadline) f_.clock.setNow(*deadline);  // time passes while the player thinks
        const Point p = clicks_[next_++];
        f_.desktop.queueMouseButton(MouseButton::Left, true, p);
        f_.desktop.queueMouseButton(MouseButton::Left, false, p);
        return true;
    }

  private:
    DesktopFixture& f_;
    std::vector<Point> clicks_;
    std::size_t next_ = 0;
};

TEST_F(InputTest, AModalWindowTakesAllInputWhileTimersAndPostsRun) {
    struct Dialog : TestWindow {
        using TestWindow::TestWindow;
        bool answered = false;
        void onMouse(const MouseEvent& e) override {
            if (e.action == MouseAction::Release) answered = true;
        }
    } dialog{desktop, setup({200, 150}, {60, 40})};
    ScriptedPlayer player(*this, {{20, 20}, {80, 80}, {210, 160}});
    loop.setWaiter(&player);
    a.setTimer(1, 100);
    int ticks = 0;
    struct Ticker : MessageTarget {
        using MessageTarget::MessageTarget;
        int* ticks;
        void onTimer(TimerId) override { ++*ticks; }
    } ticker{loop};
    ticker.ticks = &ticks;
    ticker.setTimer(1, 100);

    EXPECT_TRUE(desktop.runModal(dialog, [&] { return dialog.answered; }));
    EXPECT_TRUE(a.mice.empty());  // clicks outside the dialog went nowhere
    EXPECT_TRUE(b.mice.empty());
    // Ticks at 100 and 200; at 300 the answering click comes first and ends the loop.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(b.isActive());  // activation returns to where it was
}

TEST_F(InputTest, AModalWindowTakesTheWheelAsItTakesClicks) {
    struct Turner : LoopWaiter {
        Desktop& desktop;
        int turns = 0;
        explicit Turner(Desktop& d) : desktop(d) {}
        bool waitForWork(std::optional<Millis>) override {
            if (turns++ > 0) return false;
            desktop.queueMouseWheel(true, {20, 20});    // a, outside the dialog
            desktop.queueMouseWheel(true, {210, 160});  // the dialog
            return true;
        }
    } turner{desktop};
    TestWindow dialog{desktop, setup({200, 150}, {60, 40})};
    loop.setWaiter(&turner);
    EXPECT_FALSE(desktop.runModal(dialog, [&] { return false; }));
    EXPECT_TRUE(a.mice.empty());
    ASSERT_EQ(dialog.mice.size(), 1u);
    EXPECT_EQ(dialog.mice[0].point, (Point{10, 10}));
}

TEST_F(InputTest, TheHostCloseEndsTheModalLoopsAndThenClosesTheMainWindow) {
    TestWindow outer{desktop, setup({200, 150}, {60, 40})};
    TestWindow inner{desktop, setup({100, 80}, {90, 60})};
    ScriptedPlayer player(*this, {});
    loop.setWaiter(&player);
    desktop.setMainWindow(&a);
    // The request comes while a modal window runs inside another one: both end as if
    // backed out of, and only then does the main window see it.
    bool innerRan = false;
    bool innerCompleted = true;
    const bool outerCompleted = desktop.runModal(outer, [&] {
        if (std::exchange(innerRan, true)) return false;
        desktop.queueQuitRequest();
        innerCompleted = desktop.runModal(inner, [] { return false; });
        EXPECT_TRUE(a.isVisible());
        return false;
    });
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(innerCompleted);
    EXPECT_FALSE(outerCompleted);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_TRUE(a.isVisible());
    loop.runUntilIdle();
    EXPECT_EQ(a.notes.back(), "hide");
    // A modal window shown after that runs as any other.
    EXPECT_FALSE(desktop.runModal(outer, [] { return false; }));
}

}  // namespace
}  // namespace platform

#include <gtest/gtest.h>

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
    WindowSetup s = setup({30, 0}, {40, 40});
    s.parent = &low;
    TestWindow child{desktop, s, kBlue};
    TestWindow hidden{desktop, setup({0, 0}, {300, 200}), kBlue};
    low.show();
    child.show();
    high.show();
    loop.runUntilIdle();

    const Bitmap& picture = desktop.picture();
    EXPECT_FALSE(desktop.changed());
    EXPECT_EQ(picture.size(), (Size{320, 240}));
    EXPECT_EQ(picture.pixel(5, 5), Desktop::kBackground);
    EXPECT_EQ(picture.pixel(15, 15), kRed);
    EXPECT_EQ(picture.pixel(42, 42), kGreen);  // high covers low and its child
    EXPECT_EQ(picture.pixel(41, 58), kGreen);
    EXPECT_EQ(picture.pixel(58, 39), kBlue);                 // the child, inside low's client area
    EXPECT_EQ(picture.pixel(61, 39), Desktop::kBackground);  // clipped at low's edge
    EXPECT_EQ(picture.pixel(200, 150), Desktop::kBackground);

    click({15, 15});  // raise low above high
    EXPECT_TRUE(desktop.changed());
    EXPECT_EQ(desktop.picture().pixel(42, 42), kBlue);
}

TEST_F(PictureTest, FramesAreDrawnAroundTheClientArea) {
    WindowSetup s = setup({10, 10}, {60, 30}, CaptionKind::Tool, true);
    s.closeBox = true;
    TestWindow w{desktop, s, kRed};
    w.show();
    loop.runUntilIdle();
    const Bitmap& picture = desktop.picture();
    const Point client = w.clientToScreen({0, 0});
    EXPECT_EQ(picture.pixel(client.x, client.y), kRed);
    EXPECT_NE(picture.pixel(10, 10), Desktop::kBackground);               // border
    EXPECT_NE(picture.pixel(20, 15), picture.pixel(client.x, client.y));  // caption
    EXPECT_NE(picture.pixel(20, 15), Desktop::kBackground);
}

TEST_F(PictureTest, CaptionsShowTheirCp932TitleWhenATextRendererIsGiven) {
    WindowSetup s = setup({10, 10}, {120, 30}, CaptionKind::Normal, true);
    s.title = "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57";  // "メッセージ"
    TestWindow w{desktop, s, kRed};
    w.show();
    loop.runUntilIdle();
    const Bitmap plain = desktop.picture();

    TextRenderer text;
    if (!text.hasFonts()) GTEST_SKIP() << "no Japanese font installed";
    desktop.setTextRenderer(&text);
    const Bitmap titled = desktop.picture();
    const Rect caption{11, 11, 118, Desktop::kCaptionHeight};
    int differing = 0;
    for (int y = caption.y; y < caption.bottom(); ++y)
        for (int x = caption.x; x < caption.right(); ++x)
            differing += plain.pixel(x, y) != titled.pixel(x, y);
    EXPECT_GT(differing, 20);
    // Nothing outside the caption changes.
    const Point client = w.clientToScreen({0, 0});
    EXPECT_EQ(titled.pixel(client.x + 5, client.y + 5), kRed);
    desktop.setTextRenderer(nullptr);
}

}  // namespace
}  // namespace platform

#include "panels/panel_base.h"

#include <gtest/gtest.h>

#include "panels/announce_dlg.h"
#include "panels/map_dlg.h"
#include "platform/host/headless_host.h"
#include "resources/bind_file.h"

namespace {

using platform::Point;
using platform::rgb;

constexpr platform::Color kNormal = rgb(0, 0, 200);
constexpr platform::Color kPressed = rgb(200, 0, 0);

// A panel with one button at (10, 10) 20 x 10 whose two looks lie below the face.
class OneButtonPanel final : public CPanelDlg {
  public:
    explicit OneButtonPanel(const PanelContext& context)
        : CPanelDlg(context, PanelTemplateId::Command) {
        surface.Create(340, 140);
        surface.bitmap()->fillRect({0, 100, 20, 10}, kNormal);
        surface.bitmap()->fillRect({20, 100, 20, 10}, kPressed);
    }
    int actions = 0;
    bool live = true;
    int oks = 0;

  protected:
    std::span<const PanelButton> Buttons() const override { return buttons_; }
    bool IsButtonLive(int) const override { return live; }
    void OnButton(int) override { ++actions; }

  public:
    void OnOK() override { ++oks; }

  private:
    PanelButton buttons_[1] = {{.rect = {10, 10, 20, 10},
                                .normalImage = {0, 100},
                                .pressedImage = {20, 100},
                                .pressRange = {10, 10, 29, 19},
                                .releaseRange = {10, 10, 29, 19}}};
};

class PanelBaseTest : public ::testing::Test {
  protected:
    PanelBaseTest() : panel(context) {
        panel.move({100, 100});
        panel.show();
        host.runUntilIdle();
    }
    Point At(Point client) { return panel.clientToScreen(client); }
    platform::Color Shown(Point client) { return panel.clientBitmap().pixel(client.x, client.y); }

    platform::HeadlessHost host;
    CBindFile noParts;
    PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr};
    OneButtonPanel panel;
};

TEST_F(PanelBaseTest, PressDragOffAndReleaseDoesNothing) {
    host.press(At({15, 15}));
    EXPECT_EQ(panel.PressedItem(), 0);
    EXPECT_EQ(Shown({15, 15}), kPressed);

    host.move(At({60, 30}));
    EXPECT_EQ(Shown({15, 15}), kNormal);
    host.move(At({20, 12}));
    EXPECT_EQ(Shown({15, 15}), kPressed);
    host.move(At({60, 30}));

    host.release(At({60, 30}));
    EXPECT_EQ(panel.actions, 0);
    EXPECT_EQ(panel.PressedItem(), -1);
    EXPECT_EQ(Shown({15, 15}), kNormal);
}

TEST_F(PanelBaseTest, ReleaseOnTheButtonActsOnceAndShowsItReleased) {
    host.click(At({29, 19}));
    EXPECT_EQ(panel.actions, 1);
    EXPECT_EQ(Shown({15, 15}), kNormal);
    EXPECT_EQ(panel.PressedItem(), -1);
}

TEST_F(PanelBaseTest, AButtonThatIsNotLiveTakesNoPress) {
    panel.live = false;
    host.press(At({15, 15}));
    EXPECT_EQ(panel.PressedItem(), -1);
    host.release(At({15, 15}));
    EXPECT_EQ(panel.actions, 0);
}

TEST_F(PanelBaseTest, EnterReachesTheOkHook) {
    host.pressKey(platform::Key::Enter);
    host.pressKey(platform::Key::Escape);
    EXPECT_EQ(panel.oks, 1);
}

TEST(PanelWindows, StartHiddenWithTheirTemplateClientSizeAndCaption) {
    platform::HeadlessHost host;
    CBindFile noParts;
    const PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr};
    CMapDlg map(context);
    CAnnounceDlg announce(context);
    EXPECT_FALSE(map.isVisible());
    EXPECT_EQ(map.clientSize(), (platform::Size{216, 140}));
    EXPECT_EQ(map.title(), "\x89\x48\x90\x58\x92\xAC\x83\x7D\x83\x62\x83\x76");  // 羽森町マップ
    EXPECT_TRUE(map.hasCloseBox());
    EXPECT_EQ(map.caption(), platform::CaptionKind::Tool);
    EXPECT_EQ(announce.clientSize(), (platform::Size{280, 135}));
    EXPECT_FALSE(announce.hasCloseBox());
}

// A map-sized panel whose surface the test can look at.
class ExposedPanel final : public CPanelDlg {
  public:
    explicit ExposedPanel(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Map) {}
    CSurface& Surface() { return surface; }
};

TEST(PanelWindows, CloseOnlyHidesAndTheSkinStaysLoaded) {
    platform::HeadlessHost host;
    CBindFile noParts;
    const PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr};
    ExposedPanel map(context);
    map.Refresh();
    ASSERT_TRUE(map.Surface().HasBitmap());
    map.Surface().bitmap()->setPixel(5, 5, kPressed);
    map.show();
    host.runUntilIdle();
    EXPECT_TRUE(map.Painted());

    map.requestClose();
    EXPECT_FALSE(map.isVisible());
    map.show();
    EXPECT_FALSE(map.Painted());
    map.Refresh();
    host.runUntilIdle();
    EXPECT_TRUE(map.Painted());
    EXPECT_EQ(map.clientBitmap().pixel(5, 5), kPressed);
}

}  // namespace

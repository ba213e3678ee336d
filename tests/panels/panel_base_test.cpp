// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/panel_base.h"

#include <gtest/gtest.h>

#include <functional>

#include "panels/announce_dlg.h"
#include "panels/map_dlg.h"
#include "platform/host/headless_host.h"
#include "player/player_comforts.h"
#include "resources/bind_file.h"

namespace {

using platform::Point;
using platform::rgb;

// Drives panel windows on a headless desktop with mouse and key input and reads back their state
// and the pixels they show. The first group presses a small one-button panel and follows the
// button from press through drag to release, checking the pressed item, the look on screen and the
// number of actions. The second group builds panels from their templates and checks how they
// start, close and repaint. A panel that has just been shown counts as unpainted until the host
// has run until idle or the panel is flushed, so the order of those calls matters.
constexpr platform::Color kNormal = rgb(0, 0, 200);
constexpr platform::Color kPressed = rgb(200, 0, 0);

// A panel with one button at (10, 10) 20 x 10 whose two looks lie below the face.
class OneButtonPanel final : public CPanelDlg {
  public:
    // The Command template's client area is only 44 pixels high, so the looks at row 100 lie
    // outside the window. Their colours can appear on screen only where the panel copies one of
    // them onto the button.
    explicit OneButtonPanel(const PanelContext& context)
        : CPanelDlg(context, PanelTemplateId::Command) {
        surface.Create(340, 140);
        surface.bitmap()->fillRect({0, 100, 20, 10}, kNormal);
        surface.bitmap()->fillRect({20, 100, 20, 10}, kPressed);
    }
    int actions = 0;
    // Read back through IsButtonLive, so a test can switch the button off after the panel has been
    // built and shown.
    bool live = true;
    int oks = 0;

  protected:
    std::span<const PanelButton> Buttons() const override { return buttons_; }
    bool IsButtonLive(int) const override { return live; }
    void OnButton(int) override { ++actions; }

  public:
    // Only counts and does not call the base, so the panel's own answer to OK plays no part in the
    // result.
    void OnOK() override { ++oks; }

  private:
    // The rectangle is an origin and a size, while the ranges name the first and the last pixel:
    // 10 + 20 - 1 = 29 across and 10 + 10 - 1 = 19 down. Both end pixels still belong to the
    // button.
    PanelButton buttons_[1] = {{.rect = {10, 10, 20, 10},
                                .normalImage = {0, 100},
                                .pressedImage = {20, 100},
                                .pressRange = {10, 10, 29, 19},
                                .releaseRange = {10, 10, 29, 19}}};
};

// Each test starts with the panel shown, painted and away from the desktop's origin, so client and
// screen coordinates differ and every position has to go through At.
class PanelBaseTest : public ::testing::Test {
  protected:
    PanelBaseTest() : panel(context) {
        panel.move({100, 100});
        panel.show();
        host.runUntilIdle();
    }
    Point At(Point client) { return panel.clientToScreen(client); }
    platform::Color Shown(Point client) { return panel.clientBitmap().pixel(client.x, client.y); }

    // The order of these members matters: the context takes the desktop, the archive and the hold,
    // and the panel is built from the context. Members are constructed from top to bottom and
    // destroyed in reverse, so the panel goes first.
    platform::HeadlessHost host;
    CBindFile noParts;
    InputHold hold;
    PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr, &hold};
    OneButtonPanel panel;
};

TEST_F(PanelBaseTest, PressDragOffAndReleaseDoesNothing) {
    host.press(At({15, 15}));
    EXPECT_EQ(panel.PressedItem(), 0);
    EXPECT_EQ(Shown({15, 15}), kPressed);

    // (60, 30) is outside the button's 10 to 29 by 10 to 19. Leaving it changes the look only; the
    // press lives on, as the return to (20, 12) shows by bringing the pressed look back.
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
    // The last pixel in both directions, which fails if either range is taken to stop before its
    // end.
    host.click(At({29, 19}));
    EXPECT_EQ(panel.actions, 1);
    EXPECT_EQ(Shown({15, 15}), kNormal);
    EXPECT_EQ(panel.PressedItem(), -1);
}

TEST_F(PanelBaseTest, OnlyADragWithExactlyTheLeftButtonMovesThePressedLook) {
    host.press(At({15, 15}));
    // With the right button down as well, the moves no longer carry the left button alone. The
    // pointer leaves the button, yet the pressed look has to stay.
    host.press(At({15, 15}), platform::MouseButton::Right);
    host.move(At({60, 30}));
    EXPECT_EQ(Shown({15, 15}), kPressed);
    host.release(At({60, 30}), platform::MouseButton::Right);
    // A held Shift key spoils the drag in the same way as a second mouse button.
    host.keyDown(platform::Key::Shift);
    host.move(At({61, 30}));
    EXPECT_EQ(Shown({15, 15}), kPressed);
    host.keyUp(platform::Key::Shift);

    // With the left button alone again, the next move is heeded and the look catches up with the
    // pointer.
    host.move(At({62, 30}));
    EXPECT_EQ(Shown({15, 15}), kNormal);
    host.release(At({62, 30}));
    EXPECT_EQ(panel.actions, 0);
}

// A press can be cut off before its release reaches the panel: the game holds the
// player's input (a voice clip plays), or the panel is hidden under the held button.
// Either way the press ends there: the mouse is free again, the button shows released,
// and a release on it afterwards does nothing.
TEST_F(PanelBaseTest, APressCutOffBeforeItsReleaseEndsWithoutActing) {
    struct Case {
        const char* name;
        std::function<void()> cutOff;
        std::function<void()> resume;
    };
    // Each row pairs the cut with its undoing, because the look and the next click can be checked
    // only on a panel that is visible and takes input.
    const Case cases[] = {
        {"input held", [this] { hold.Set(true); }, [this] { hold.Set(false); }},
        {"hidden", [this] { panel.hide(); }, [this] { panel.show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.press(At({15, 15}));
        ASSERT_EQ(panel.PressedItem(), 0);
        c.cutOff();
        // This release comes while the panel is held or hidden, so the panel has to end the press
        // without relying on it.
        host.release(At({15, 15}));
        c.resume();
        host.runUntilIdle();
        EXPECT_FALSE(panel.hasCapture());
        EXPECT_EQ(panel.PressedItem(), -1);
        EXPECT_EQ(Shown({15, 15}), kNormal);

        // A second release, now that the panel takes input again, would act if the old press were
        // still remembered.
        host.release(At({15, 15}));
        EXPECT_EQ(panel.actions, 0);
        // A full click must still work, so the cut may not leave the button stuck.
        host.click(At({15, 15}));
        EXPECT_EQ(panel.actions, 1);
        // Both rows share the fixture's panel, so the count has to start again from zero.
        panel.actions = 0;
    }
}

TEST_F(PanelBaseTest, AFlushCountsAsPaintedEvenWithNothingPending) {
    panel.hide();
    // Showing the panel again takes back its painted state, which the fixture's first run had set.
    panel.show();
    ASSERT_FALSE(panel.Painted());
    // Validating drops the pending repaint, so the flush has nothing to draw and must set the
    // painted state by itself.
    panel.validate();
    panel.Flush();
    EXPECT_TRUE(panel.Painted());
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
    // One count for two keys: Enter arrives here and Escape does not.
    EXPECT_EQ(panel.oks, 1);
}

TEST(PanelWindows, EscapeClosesAPanelWithACloseBoxOnlyWhenThePlayerPlaysByKeyboard) {
    struct Case {
        const char* what;
        bool comforts;
        bool keyboardPlay;
        bool closes;
    };
    // The first row never hands the comforts to the panel, so its keyboardPlay value has no
    // effect. The second hands them over with the option off, which shows that their presence
    // alone is not enough.
    const Case cases[] = {{"no comforts", false, false, false},
                          {"keyboard play off", true, false, false},
                          {"keyboard play on", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HeadlessHost host;
        CBindFile noParts;
        const PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr};
        // Declared before the map, which is given its address, so that it outlives the panel.
        PlayerComforts comforts;
        comforts.options.keyboardPlay = c.keyboardPlay;
        CMapDlg map(context);
        if (c.comforts) map.SetComforts(&comforts);
        map.show();
        host.runUntilIdle();
        // The key goes to the active window; without this check a map that never got Escape would
        // pass the rows that expect it to stay open.
        ASSERT_TRUE(map.isActive());
        host.pressKey(platform::Key::Escape);
        host.runUntilIdle();
        EXPECT_EQ(map.isVisible(), !c.closes);
    }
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

TEST(PanelWindows, EveryTemplateGivesItsCaptionCloseBoxClientSizeAndSkin) {
    struct Row {
        PanelTemplateId id;
        const char* caption;
        bool closeBox;
        platform::Size client;
        const char* skin;
    };
    // Captions are given as CP932 bytes, and an empty one stands for a panel without a title.
    const Row rows[] = {
        {PanelTemplateId::Map,
         "\x89\x48\x90\x58\x92\xAC\x83\x7D\x83\x62\x83\x76",
         true,
         {216, 140},
         "PART_MAP"},  // 羽森町マップ
        {PanelTemplateId::Guide,
         "\x89\x48\x90\x58\x83\x5E\x83\x45\x83\x93\x83\x4B\x83\x43\x83\x68",
         true,
         {286, 200},
         "PART_OBJ"},  // 羽森タウンガイド
        {PanelTemplateId::Select, "\x96\xDA\x8E\x9F", false, {353, 130}, "PART_SLC"},  // 目次
        {PanelTemplateId::Diary,
         "\x8A\x88\x93\xAE\x93\xFA\x8E\x8F",
         true,
         {340, 129},
         "Part_Dia"},  // 活動日誌
        {PanelTemplateId::Photo,
         "\x83\x74\x83\x48\x83\x67",
         true,
         {218, 359},
         "part_pct"},  // フォト
        {PanelTemplateId::Message,
         "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57",
         true,
         {425, 141},
         "PART_MSG"},  // メッセージ
        {PanelTemplateId::Profile,
         "\x83\x76\x83\x8D\x83\x74\x83\x42\x81\x5B\x83\x8B",
         true,
         {340, 133},
         "Part_PRF"},  // プロフィール
        {PanelTemplateId::Command,
         "\x83\x52\x83\x7D\x83\x93\x83\x68",
         false,
         {340, 44},
         "part_com"},  // コマンド
        {PanelTemplateId::Answer, "", false, {243, 80}, "Part_Ans"},
        {PanelTemplateId::Announce, "", false, {280, 135}, "PART_ANC"},
        {PanelTemplateId::Pager, "", false, {280, 135}, "PART_PBL"},
        {PanelTemplateId::Top, "", false, {280, 182}, "Part_top"},
        {PanelTemplateId::TimeUp, "", false, {279, 145}, "Part_Tiu"},
        {PanelTemplateId::Date, "", false, {280, 135}, "PART_DTE"},
        {PanelTemplateId::Album,
         "\x83\x41\x83\x8B\x83\x6F\x83\x80",
         true,
         {324, 272},
         "PART_ALB"},  // アルバム
    };
    platform::HeadlessHost host;
    CBindFile noParts;
    const PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr};
    for (const Row& row : rows) {
        // Built from the base class with nothing but the template's id, so every value checked
        // comes from the template and not from a derived panel.
        const CPanelDlg panel(context, row.id);
        const int id = static_cast<int>(row.id);
        EXPECT_EQ(panel.title(), row.caption) << id;
        EXPECT_EQ(panel.hasCloseBox(), row.closeBox) << id;
        EXPECT_EQ(panel.clientSize(), row.client) << id;
        EXPECT_EQ(panel.caption(), platform::CaptionKind::Tool) << id;
        EXPECT_FALSE(panel.isVisible()) << id;
        EXPECT_EQ(FindPanelTemplate(row.id).skin[0].name, row.skin) << id;
    }
}

// A map-sized panel whose surface the test can look at.
class ExposedPanel final : public CPanelDlg {
  public:
    explicit ExposedPanel(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Map) {}
    // The surface is a protected member of the base; this opens it so that a test can mark the
    // loaded skin.
    CSurface& Surface() { return surface; }
};

TEST(PanelWindows, CloseOnlyHidesAndTheSkinStaysLoaded) {
    platform::HeadlessHost host;
    CBindFile noParts;
    const PanelContext context{host.desktop(), nullptr, {}, noParts, nullptr};
    ExposedPanel map(context);
    map.Refresh();
    ASSERT_TRUE(map.Surface().HasBitmap());
    // A mark that no skin supplies. Loading or creating the surface anew would wipe it, so finding
    // it later proves that the same bitmap was kept.
    map.Surface().bitmap()->setPixel(5, 5, kPressed);
    map.show();
    host.runUntilIdle();
    EXPECT_TRUE(map.Painted());

    map.requestClose();
    EXPECT_FALSE(map.isVisible());
    map.show();
    // Being painted before the close does not count for the new showing.
    EXPECT_FALSE(map.Painted());
    // Refresh runs a second time on a surface that already exists and has to leave its pixels
    // alone.
    map.Refresh();
    host.runUntilIdle();
    EXPECT_TRUE(map.Painted());
    EXPECT_EQ(map.clientBitmap().pixel(5, 5), kPressed);
}

}  // namespace

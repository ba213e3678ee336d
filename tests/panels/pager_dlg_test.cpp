// SPDX-License-Identifier: GPL-3.0-or-later
// The pager in the whole game booted headless on the demo data. The pager under test
// reaches the game through a stage that counts what it posts to the main view.

#include "panels/pager_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/gfx/text_renderer.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "script/game_messages.h"
#include "script/script_fixtures.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

// The main view's operations, with the advances of the day flow counted and kept back
// (the day flow would move the cursors the test reads).
class CountingView final : public ForwardingView {
  public:
    using ForwardingView::ForwardingView;

    // The name is noted and the call still goes on, so the picture is shown as in the running
    // game.
    void ShowPicture(const std::string& name) override {
        pictures.push_back(name);
        ForwardingView::ShowPicture(name);
    }
    // Only the advance stops here. Every other message still reaches the view, so nothing but the
    // day flow stands still.
    void PostToView(platform::MessageId message) override {
        if (message == WM_ADVANCE_FLOW)
            ++advances;
        else
            ForwardingView::PostToView(message);
    }

    int advances = 0;
    std::vector<std::string> pictures;
};

// The running game's stage with the view's operations counted.
class CountingStage final : public PanelStage {
  public:
    // Both members are set from the parameter, so their order does not matter, but the view must
    // outlive the stage because view_ is only a reference.
    explicit CountingStage(CPictView& view) : view_(view), counting(view) {}

    CPictDoc& Document() override { return view_.Document(); }
    DayIntents& Intents() override { return choices_; }
    ViewOperations& View() override { return counting; }
    FlowCursors& Cursors() override { return view_.Cursors(); }
    const NameTable& Names() const override { return view_.Names(); }
    const CBindFile& ScenarioArchive() const override { return view_.ScenarioArchive(); }
    const CBindFile& ObjectPictureArchive() const override { return view_.ObjectPictureArchive(); }
    const CBindFile& ObjectTextArchive() const override { return view_.ObjectTextArchive(); }
    const CBindFile& EventPictureArchive(int character) const override {
        return view_.EventPictureArchive(character);
    }
    int TimeOfDay() const override { return view_.TimeOfDay(); }
    int KeepMusic() const override { return view_.KeepMusic(); }
    void PrepareEndingScreen() override { view_.PrepareEndingScreen(); }
    CMapDlg& Map() override { return view_.Map(); }
    CGuideDlg& Guide() override { return view_.Guide(); }
    CSelectDlg& Select() override { return view_.Select(); }
    CDiaryDlg& Diary() override { return view_.Diary(); }
    CPhotoDlg& Photo() override { return view_.Photo(); }
    CMessageDlg& Message() override { return view_.Message(); }
    CProfileDlg& Profile() override { return view_.Profile(); }
    CCommandDlg& Command() override { return view_.Command(); }
    CAnnounceDlg& Announce() override { return view_.Announce(); }
    CTopDlg& Top() override { return view_.Top(); }
    // The pager under test once it is made.
    CPagerDlg& Pager() override { return pager ? *pager : view_.Pager(); }
    CTimeUpDlg& TimeUp() override { return view_.TimeUp(); }
    CAlbumDlg& Album() override { return view_.Album(); }

  private:
    CPictView& view_;
    DayChoices choices_{*this};

  public:
    CountingView counting;
    CPagerDlg* pager = nullptr;
};

constexpr Point kUpCentre{208, 70};
constexpr Point kDownCentre{235, 70};
constexpr Point kOnConfirm{220, 116};
constexpr Rect kConfirmButton{184, 106, 80, 22};

class PagerDlgTest : public ::testing::Test {
  protected:
    PagerDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        skin.Create(280, 634);
        skin.DrawArchiveImage(game.app().archives.partsArchive, "PART_PBL", 0, 0);
        pager.move({100, 100});
        stage.pager = &pager;
    }

    // The day flow's pager step: the segment after header, shown for character c on day d.
    void ShowSegment(LinePosition header, int character = 5, int day = 3) {
        // Character and day go into the document before Refresh, which draws the portrait, the
        // plate and the date from them.
        game.document().currentCharacter = character;
        game.document().dayIndex = day;
        pager.SetScript(script, header);
        pager.Refresh();
        pager.show();
        Run();
    }
    // The input helpers below only queue their events, so each runs the host until idle before a
    // test reads the pager's state.
    void Run() { game.host().runUntilIdle(); }
    void Press(Point client) {
        game.host().desktop().queueMouseButton(platform::MouseButton::Left, true,
                                               pager.clientToScreen(client));
        Run();
    }
    void Release(Point client) {
        game.host().desktop().queueMouseButton(platform::MouseButton::Left, false,
                                               pager.clientToScreen(client));
        Run();
    }
    void Click(Point client) {
        Press(client);
        Release(client);
    }
    // Compares the client area at to, pixel by pixel, with an area of the same size on the sheet
    // whose corner is from. One differing pixel is enough to fail.
    bool Shows(Point from, const Rect& to) {
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x)
                if (pager.clientBitmap().pixel(to.x + x, to.y + y) !=
                    skin.GetPixel(from.x + x, from.y + y))
                    return false;
        return true;
    }
    // The three looks of a key lie side by side, 26 pixels apart, on row 587 of the sheet. The
    // down arrow's start at 130, so its unusable look (2) is at 130 + 52 = 182.
    bool UpShows(int look) { return Shows({52 + 26 * look, 587}, {195, 58, 26, 25}); }
    bool DownShows(int look) { return Shows({130 + 26 * look, 587}, {222, 58, 26, 25}); }

    harness::GameHarness game;
    // Member order matters from here on: the stage needs the game's view, the context points at
    // the stage, and the pager is built from the context. Destruction runs the other way, so
    // nothing outlives what it refers to.
    CountingStage stage{game.view()};
    PanelContext context{game.host().desktop(),
                         nullptr,
                         {},
                         game.app().archives.partsArchive,
                         nullptr,
                         nullptr,
                         &stage};
    CPagerDlg pager{context};
    CSurface skin;
    // The expected positions in the tests fit a list whose first line stands at 1: header 1 is the
    // first ◆ line, its messages are 2 to 4, the □ mark is 5, and header 6 is the second ◆ line.
    LineList script = ScriptList(
        {"◆呼鈴", "今日はありがとう", "また明日ね", "おやすみ", "□ＥＸＴ", "◆独白", "最後の行"});
};

// These are the column numbers that UpShows and DownShows multiply by 26.
constexpr int kUsable = 0;
constexpr int kPressed = 1;
constexpr int kUnusable = 2;

TEST_F(PagerDlgTest, RefreshShowsTheBackgroundAndCollectsTheSegmentWithoutItsEndMark) {
    ShowSegment(1);
    EXPECT_EQ(stage.counting.pictures, std::vector<std::string>{"BGRND000"});
    EXPECT_EQ(pager.Messages(), (std::vector<std::string>{script[2], script[3], script[4]}));
    EXPECT_EQ(pager.MessageIndex(), 0);
    // Portrait and plate of character 5, the date of day 3, the face around them.
    EXPECT_TRUE(Shows({160, 215}, {14, 8, 80, 80}));
    EXPECT_TRUE(Shows({100, 499}, {13, 106, 100, 22}));
    EXPECT_TRUE(Shows({208, 485}, {181, 22, 35, 10}));
    EXPECT_TRUE(Shows({5, 130}, {5, 130, 1, 1}));
    EXPECT_TRUE(UpShows(kUnusable));
    EXPECT_TRUE(DownShows(kUsable));
    // The confirm button in its normal look before any press: the face carries it.
    EXPECT_TRUE(Shows({0, 612}, kConfirmButton));
}

TEST_F(PagerDlgTest, ASegmentWithoutItsEndMarkRunsToTheListsEndAndDropsItsLastLine) {
    // Only one line follows header 6. With no end mark to stop at, it counts as the list's last
    // line and is dropped, which leaves no messages.
    ShowSegment(6, 11, 20);
    EXPECT_EQ(pager.Messages(), std::vector<std::string>{});
    EXPECT_TRUE(UpShows(kUnusable));
    EXPECT_TRUE(DownShows(kUnusable));
    // Day 20's date lies one 35-pixel cell to the right and three 10-pixel cells below day 3's at
    // (208, 485).
    EXPECT_TRUE(Shows({243, 515}, {181, 22, 35, 10}));
    // Nothing to page to: the arrows take no press.
    Click(kUpCentre);
    Click(kDownCentre);
    EXPECT_EQ(pager.MessageIndex(), 0);

    // With a line added, the segment after position 5 runs over 6, 7 and 8 and loses only 8.
    script.push_back(Cp932("もう一行"));
    ShowSegment(5);
    EXPECT_EQ(pager.Messages(), (std::vector<std::string>{script[6], script[7]}));
}

TEST_F(PagerDlgTest, TheArrowsPageBetweenTheFirstAndTheLastMessage) {
    ShowSegment(1);
    Press(kDownCentre);
    EXPECT_EQ(pager.PressedControl(), CPagerDlg::kDownArrow);
    EXPECT_TRUE(DownShows(kPressed));
    Release(kDownCentre);
    // The page turns on the release. Message 1 of 0 to 2 has a neighbour on both sides, so both
    // arrows are usable.
    EXPECT_EQ(pager.MessageIndex(), 1);
    EXPECT_TRUE(UpShows(kUsable));
    EXPECT_TRUE(DownShows(kUsable));
    Click(kDownCentre);
    EXPECT_EQ(pager.MessageIndex(), 2);
    EXPECT_TRUE(DownShows(kUnusable));
    // On the last message the arrow is unusable, and a further click must not run the index past
    // 2.
    Click(kDownCentre);
    EXPECT_EQ(pager.MessageIndex(), 2);

    Click(kUpCentre);
    Click(kUpCentre);
    EXPECT_EQ(pager.MessageIndex(), 0);
    EXPECT_TRUE(UpShows(kUnusable));
    Click(kUpCentre);
    EXPECT_EQ(pager.MessageIndex(), 0);
    EXPECT_EQ(pager.PressedControl(), -1);
}

TEST_F(PagerDlgTest, AnArrowIsPressedOnlyWhereItsMaskIsBlack) {
    ShowSegment(1);
    struct Case {
        Point at;
        bool pressed;
    };
    // The cases rely on the shape of the mask in the art, so it is checked first: nonzero near the
    // corner, black (0) in the middle. The corner case at (223, 59) is (1, 1) inside the key at
    // (222, 58).
    ASSERT_NE(skin.GetPixel(1, 588), 0u);
    ASSERT_EQ(skin.GetPixel(13, 600), 0u);
    // The key spans x 222 to 247. Its first column, 222, is left out of the hit area, and 248 is
    // already one past its last column.
    const Case cases[] = {
        {{223, 59}, false},  // the key's corner: outside the mask
        {{235, 70}, true},
        {{222, 70}, false},  // the key's edge is not in its hit area
        {{248, 70}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Press(c.at);
        EXPECT_EQ(pager.PressedControl(), c.pressed ? CPagerDlg::kDownArrow : -1);
        // Released away from the key, so that the one accepted press does not turn the page and
        // the index is still 0 at the end.
        Release({5, 5});
    }
    EXPECT_EQ(pager.MessageIndex(), 0);
}

TEST_F(PagerDlgTest, EveryPointOfTheDownKeyFollowsItsMaskPixelByPixel) {
    ShowSegment(1);
    // The mask lies at (0, 587) of the skin; the key's outermost pixels never count.
    int pressed = 0;
    for (int y = 58; y < 58 + 25; ++y) {
        for (int x = 222; x < 222 + 26; ++x) {
            const bool inside = x > 222 && x < 222 + 26 && y > 58 && y < 58 + 25;
            const bool black = skin.GetPixel(x - 222, 587 + y - 58) == 0;
            Press({x, y});
            EXPECT_EQ(pager.PressedControl() == CPagerDlg::kDownArrow, inside && black)
                << x << "," << y;
            if (pager.PressedControl() == CPagerDlg::kDownArrow) ++pressed;
            Release({5, 5});
        }
    }
    EXPECT_GT(pressed, 100);
    EXPECT_EQ(pager.MessageIndex(), 0);
}

TEST_F(PagerDlgTest, DraggingOffAnArrowShowsItUsableAndTheReleaseThereDoesNotPage) {
    ShowSegment(1);
    Press(kDownCentre);
    // The button is still held here, so the change of look comes from the drag alone.
    game.host().desktop().queueMouseMove(pager.clientToScreen({150, 70}));
    Run();
    EXPECT_TRUE(DownShows(kUsable));
    Release({150, 70});
    EXPECT_EQ(pager.MessageIndex(), 0);
    EXPECT_TRUE(DownShows(kUsable));
}

TEST_F(PagerDlgTest, ConfirmPostsOneAdvanceAndTheDayGoesOnFromItsSavedLine) {
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter);
        FlowCursors& cursors = game.view().Cursors();
        cursors.curLine = 1;
        cursors.resumeLine = 9;
        stage.counting.advances = 0;
        ShowSegment(1);
        pager.activate();
        pager.setFocus();
        if (byEnter) {
            ASSERT_TRUE(game.key("Enter"));
        } else {
            Press({185, 107});
            EXPECT_EQ(pager.PressedControl(), CPagerDlg::kConfirm);
            EXPECT_TRUE(Shows({80, 612}, {184, 106, 80, 22}));
            Release({263, 127});
        }
        EXPECT_EQ(stage.counting.advances, 1);
        EXPECT_EQ(cursors.curLine, 9u);
        EXPECT_FALSE(pager.isVisible());
    }
}

// The bounding box of the pixels of a rectangle that differ from the face, empty when
// none does; `inked` counts those of exactly the ink's colour.
Rect InkBox(const platform::Bitmap& shown, const platform::Bitmap& face, const Rect& area,
            platform::Color ink, int* inked = nullptr) {
    int left = area.right(), top = area.bottom(), right = area.x, bottom = area.y;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            if (shown.pixel(x, y) == face.pixel(x, y)) continue;
            if (inked && shown.pixel(x, y) == ink) ++*inked;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right > left ? Rect{left, top, right - left, bottom - top} : Rect{};
}

TEST_F(PagerDlgTest, AMessageIsDrawnInItsColourTwentyBytesALineSevenPixelsApart) {
    // The game's own pager, which draws with the game's fonts; its face is the pager
    // showing a message of one full-width space.
    CPagerDlg& shown = game.view().Panels().Pager();
    game.document().currentCharacter = 5;
    const auto showMessage = [&](std::string_view message) {
        script = ScriptList({"◆呼鈴", message, "□ＥＸＴ"});
        shown.SetScript(script, 1);
        shown.Refresh();
        shown.show();
        Run();
    };
    showMessage("　");
    const platform::Bitmap face = shown.clientBitmap();
    // 15 full-width characters: ten on the first line, five on the second.
    showMessage("あいうえおかきくけこさしすせそ");
    const platform::Bitmap& ink = shown.clientBitmap();
    constexpr platform::Color kInk = platform::rgb(52, 56, 0);
    const Rect text{100, 30, 180, 60};
    int inked = 0;
    const Rect all = InkBox(ink, face, text, kInk, &inked);
    const Rect first = InkBox(ink, face, {text.x, 36, text.width, 52 - 36}, kInk);
    const Rect second = InkBox(ink, face, {text.x, 57, text.width, 75 - 57}, kInk);
    EXPECT_GT(inked, 5) << "the message's colour";
    // Ten glyphs of 14 pixels from x 116 on the first line (eleven would reach past 256),
    // five on the second one, 14 + 7 pixels below.
    EXPECT_GE(first.x, 116);
    EXPECT_LE(first.right(), 116 + 10 * 14);
    EXPECT_GT(first.right(), 116 + 9 * 14);
    EXPECT_GE(first.y, 38);
    EXPECT_LE(first.bottom(), 38 + 14);
    EXPECT_GE(second.x, 116);
    EXPECT_LE(second.right(), 116 + 5 * 14);
    EXPECT_GT(second.right(), 116 + 4 * 14);
    EXPECT_GE(second.y, 38 + 21);
    EXPECT_LE(second.bottom(), 38 + 21 + 14);
    // Nothing in the gap between the lines, nothing below the second.
    EXPECT_EQ(InkBox(ink, face, {text.x, 52, text.width, 59 - 52}, kInk).width, 0);
    EXPECT_EQ(all.bottom(), second.bottom());
    EXPECT_EQ(all.y, first.y);

    // And pixel for pixel as a renderer of the test's own draws it on the face.
    platform::TextRenderer renderer;
    CSurface drawn({nullptr, &renderer});
    drawn.Create(face.width(), face.height());
    platform::copyRect(*drawn.bitmap(), 0, 0, face.width(), face.height(), face, 0, 0,
                       platform::RasterOp::Copy);
    const std::string_view gothic = "\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E";
    drawn.DrawWrappedText(116, 38, platform::utf8ToCp932("あいうえおかきくけこさしすせそ"), kInk,
                          14, 0, 7, 20, gothic);
    EXPECT_EQ(InkBox(ink, *drawn.bitmap(), {0, 0, face.width(), face.height()}, kInk).width, 0);
}

}  // namespace

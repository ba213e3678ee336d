// The pager in the whole game booted headless on the demo data. The pager under test
// reaches the game through a stage that counts what it posts to the main view.

#include "panels/pager_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pict_app.h"
#include "harness/game_harness.h"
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

    void ShowPicture(const std::string& name) override {
        pictures.push_back(name);
        ForwardingView::ShowPicture(name);
    }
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
    explicit CountingStage(CPictView& view) : view_(view), counting(view) {}

    CPictDoc& Document() override { return view_.Document(); }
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
    CPagerDlg& Pager() override { return view_.Pager(); }
    CTimeUpDlg& TimeUp() override { return view_.TimeUp(); }
    CAlbumDlg& Album() override { return view_.Album(); }

  private:
    CPictView& view_;

  public:
    CountingView counting;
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
    }

    // The day flow's pager step: the segment after header, shown for character c on day d.
    void ShowSegment(LinePosition header, int character = 5, int day = 3) {
        game.document().currentCharacter = character;
        game.document().dayIndex = day;
        pager.SetScript(script, header);
        pager.Refresh();
        pager.show();
        Run();
    }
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
    bool Shows(Point from, const Rect& to) {
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x)
                if (pager.clientBitmap().pixel(to.x + x, to.y + y) !=
                    skin.GetPixel(from.x + x, from.y + y))
                    return false;
        return true;
    }
    bool UpShows(int look) { return Shows({52 + 26 * look, 587}, {195, 58, 26, 25}); }
    bool DownShows(int look) { return Shows({130 + 26 * look, 587}, {222, 58, 26, 25}); }

    harness::GameHarness game;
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
    LineList script = ScriptList(
        {"◆呼鈴", "今日はありがとう", "また明日ね", "おやすみ", "□ＥＸＴ", "◆独白", "最後の行"});
};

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
    ShowSegment(6, 11, 20);
    EXPECT_EQ(pager.Messages(), std::vector<std::string>{});
    EXPECT_TRUE(UpShows(kUnusable));
    EXPECT_TRUE(DownShows(kUnusable));
    EXPECT_TRUE(Shows({243, 515}, {181, 22, 35, 10}));
    // Nothing to page to: the arrows take no press.
    Click(kUpCentre);
    Click(kDownCentre);
    EXPECT_EQ(pager.MessageIndex(), 0);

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
    EXPECT_EQ(pager.MessageIndex(), 1);
    EXPECT_TRUE(UpShows(kUsable));
    EXPECT_TRUE(DownShows(kUsable));
    Click(kDownCentre);
    EXPECT_EQ(pager.MessageIndex(), 2);
    EXPECT_TRUE(DownShows(kUnusable));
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
    ASSERT_NE(skin.GetPixel(1, 588), 0u);
    ASSERT_EQ(skin.GetPixel(13, 600), 0u);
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
        Release({5, 5});
    }
    EXPECT_EQ(pager.MessageIndex(), 0);
}

TEST_F(PagerDlgTest, DraggingOffAnArrowShowsItUsableAndTheReleaseThereDoesNotPage) {
    ShowSegment(1);
    Press(kDownCentre);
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
        FlowCursors& cursors = game.view().cursors;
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

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The announce card over the whole game booted on the demo data: the card's panel is
// made here on a stage that is the game's in everything but the view's operations,
// which are recorded, so the pictures, music and posted messages of a refresh or a
// confirm can be read in the order they were asked for.

#include "panels/announce_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/message_dlg.h"
#include "resources/name_table.h"
#include "script/game_messages.h"
#include "script/recording_host.h"
#include "script/script_fixtures.h"
#include "script/script_words.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Size;

// Each is a single bit of the flags kept for one character on one day, so several can be set for
// the same day without disturbing each other.
constexpr int kDayFlagMet = 0x80;
constexpr int kDayFlagDateBegun = 0x40;
constexpr int kDayFlagWaiting = 0x02;
// The middle of the button's range, which runs from x 100 to 180 and y 106 to 128. kOffButton is
// still on the card, over its picture, so a release there reaches the card without confirming.
constexpr Point kOnButton{140, 117};
constexpr Point kOffButton{20, 20};
constexpr Size kLabelSize{85, 22};

std::string Post(platform::MessageId id) {
    return PostedToView(id);
}
// The 2 is part of the entry, so music asked for with another second argument is not counted as a
// match.
std::string Music(const std::string& name) {
    return "view.PlayMusic " + name + " 2";
}
std::string Picture(const std::string& name) {
    return "view.Picture " + name;
}

// The game's own stage, with the view's operations recorded instead of carried out.
// Ending preparation is carried out and recorded.
class RecordingStage final : public PanelStage {
  public:
    RecordingStage(CPictView& game, CallLog& log) : game_(game), log_(log), view(log) {}

    CPictDoc& Document() override { return game_.Document(); }
    // The stage's own choices, built on this stage and not on the game's, so that whatever they
    // ask of the view lands in the log too.
    DayIntents& Intents() override { return choices_; }
    ViewOperations& View() override { return view; }
    // The game's real cursors, which is why the tests read the line a confirm chose from
    // game.view().Cursors().
    FlowCursors& Cursors() override { return game_.Cursors(); }
    const NameTable& Names() const override { return game_.Names(); }
    const CBindFile& ScenarioArchive() const override { return game_.ScenarioArchive(); }
    const CBindFile& ObjectPictureArchive() const override { return game_.ObjectPictureArchive(); }
    const CBindFile& ObjectTextArchive() const override { return game_.ObjectTextArchive(); }
    const CBindFile& EventPictureArchive(int character) const override {
        return game_.EventPictureArchive(character);
    }
    // Set by the test directly, so a date's time can be picked without playing a script up to it.
    int TimeOfDay() const override { return timeOfDay; }
    // Read from the recording view, so a value reset through the view's operations is what the
    // card sees next.
    int KeepMusic() const override { return view.keepMusic; }
    void PrepareEndingScreen() override {
        // Logged before the call, so the entry marks when the preparation was asked for. The real
        // call then works on the game's own view, and what it does there is not recorded.
        log_.push_back("stage.PrepareEndingScreen");
        game_.PrepareEndingScreen();
    }
    CMapDlg& Map() override { return game_.Map(); }
    CGuideDlg& Guide() override { return game_.Guide(); }
    CSelectDlg& Select() override { return game_.Select(); }
    CDiaryDlg& Diary() override { return game_.Diary(); }
    CPhotoDlg& Photo() override { return game_.Photo(); }
    CMessageDlg& Message() override { return game_.Message(); }
    CProfileDlg& Profile() override { return game_.Profile(); }
    CCommandDlg& Command() override { return game_.Command(); }
    // The card under test once it is made.
    CAnnounceDlg& Announce() override { return card ? *card : game_.Announce(); }
    CTopDlg& Top() override { return game_.Top(); }
    CPagerDlg& Pager() override { return game_.Pager(); }
    CTimeUpDlg& TimeUp() override { return game_.TimeUp(); }
    CAlbumDlg& Album() override { return game_.Album(); }

  private:
    CPictView& game_;
    CallLog& log_;
    // Members are built in the order they are declared, so this gets *this before the view below
    // exists. Its constructor must not call View().
    DayChoices choices_{*this};

  public:
    FakeView view;
    int timeOfDay = 0;
    CAnnounceDlg* card = nullptr;
};

// Joins a booted game, the recording stage and a separate card. Input goes through the game's host
// to that card; the results are read from the card's pixels, the shared document and the log.
// Members are destroyed in reverse order, so the card goes before the stage it points to, and the
// stage before the log and the game it refers to.
class AnnounceDlgTest : public ::testing::Test {
  protected:
    AnnounceDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        stage = std::make_unique<RecordingStage>(game.view(), log);
        const PanelContext context{.desktop = game.view().desktop(),
                                   .surfaces = {},
                                   .partsArchive = Parts(),
                                   .stage = stage.get()};
        card = std::make_unique<CAnnounceDlg>(context);
        stage->card = card.get();
        card->move({40, 40});
        // A second copy of the card's skin to compare with. Its height of 443 just takes in the
        // lowest date label, at row 421 and 22 high.
        skin.Create(280, 443);
        skin.DrawArchiveImage(Parts(), "PART_ANC", 0, 0);
        // An ordinary day: index 27 is the last evening, which takes a path of its own.
        Doc().dayIndex = 3;
    }

    const CBindFile& Parts() { return game.app().archives.partsArchive; }
    CPictDoc& Doc() { return game.document(); }
    CMessageDlg& Message() { return game.view().Panels().Message(); }
    CharacterRecord& Record(int character) {
        return Doc().characters[static_cast<std::size_t>(character)];
    }

    // Refreshes the card from hidden, with nothing recorded before.
    void Refresh() {
        // Hidden first, so that a visible card afterwards is the work of Refresh. The log is
        // cleared after the hiding, so it holds the calls of the refresh alone.
        card->hide();
        log.clear();
        card->Refresh();
    }

    // The card stands at (40, 40) on the desktop, so client points have to be converted before
    // they go to the host.
    Point At(Point client) { return card->clientToScreen(client); }
    void Press(Point client) { game.host().press(At(client)); }
    void Move(Point client) { game.host().move(At(client)); }
    void Release(Point client) { game.host().release(At(client)); }

    // Whether the card shows, at `to`, the size block at `from` of the source.
    bool Shows(Point to, const CSurface& source, Point from, Size size) {
        const platform::Bitmap& shown = card->clientBitmap();
        // Stops at the first pixel that differs. Both blocks must lie inside their bitmaps.
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (shown.pixel(to.x + x, to.y + y) != source.GetPixel(from.x + x, from.y + y))
                    return false;
        return true;
    }
    bool ShowsSkin(Point to, Point skinAt, Size size) { return Shows(to, skin, skinAt, size); }
    // Loads the named picture afresh and expects it whole at (12, 9), so a card still carrying an
    // earlier picture fails.
    bool ShowsPicture(const std::string& name) {
        CSurface picture;
        picture.Create(256, 64);
        picture.DrawArchiveImage(Parts(), name, 0, 0);
        return Shows({12, 9}, picture, {0, 0}, {256, 64});
    }

    long Count(const std::string& entry) const { return std::ranges::count(log, entry); }
    long PostsToView() const {
        // Matches by prefix, so a posted message of any kind is counted, not just the expected
        // ones.
        return std::ranges::count_if(
            log, [](const std::string& e) { return e.starts_with("view.Post"); });
    }

    // A day script whose marker stands at `at`: text lines around it.
    static LineList LinesWithMarker(std::string_view marker, std::size_t at, std::size_t count) {
        LineList lines;
        for (std::size_t i = 0; i < count; ++i)
            lines.push_back(i == at ? std::string(marker) : "line " + std::to_string(i));
        return lines;
    }

    harness::GameHarness game;
    CallLog log;
    std::unique_ptr<RecordingStage> stage;
    std::unique_ptr<CAnnounceDlg> card;
    CSurface skin;
    // A member, not a local, because the interpreter keeps a pointer to the list it runs, and
    // later steps of the clock still read from it.
    LineList script;  // a list the message window runs
};

TEST_F(AnnounceDlgTest, EachPhaseComposesItsCardAndShowsItWithItsPictureAndMusic) {
    struct Row {
        const char* name;
        std::function<void(CPictDoc&, RecordingStage&)> setUp;
        std::string picture;  // empty: none
        // The labels stand in the column at x 180 of the skin, 22 rows apart: 135, 157, 179, 201.
        // The button's two faces follow at 223 and 245, then the time-slot labels from 267.
        int label;            // skin row of the label; -1 none
        Point labelAt;
        std::string background;  // empty: none
        bool shown;
        // Whether the card is already painted when Refresh returns, or is left for the event loop
        // to paint.
        bool paintedAtOnce;
        std::string music;  // empty: none
    };
    // Directly right of the date label, which starts at x 57 and is 90 wide: 57 + 90 = 147.
    const Point situation{147, 79};
    const Point timeSlot{96, 79};
    const auto phase = [](DayPhase p) {
        // The phase is captured by value, since the returned function runs long after the
        // parameter is gone.
        return [p](CPictDoc& doc, RecordingStage&) { SetPhase(doc, p); };
    };
    const auto dateAt = [](int timeOfDay) {
        return [timeOfDay](CPictDoc& doc, RecordingStage& s) {
            SetPhase(doc, DayPhase::Main);
            // This is what turns the Main phase from a meeting into a date. The time of day then
            // picks the card and its label.
            doc.hasDayEvent = 1;
            s.timeOfDay = timeOfDay;
        };
    };
    const Row rows[] = {
        {"meeting, second slot",
         [](CPictDoc& doc, RecordingStage&) {
             SetPhase(doc, DayPhase::Main);
             // Slot 1 takes the second time-slot label: 267 + 22 = 289.
             SetTimeSlot(doc, 1);
         },
         "ANC_ROUD", 289, timeSlot, "", true, true, "bgm_11"},
        {"meeting, slot past the last",
         [](CPictDoc& doc, RecordingStage&) {
             SetPhase(doc, DayPhase::Main);
             // Past the last slot the card still appears with its picture and music, just without
             // a label.
             SetTimeSlot(doc, 3);
         },
         "ANC_ROUD", -1, timeSlot, "", true, true, "bgm_11"},
        {"date in the afternoon", dateAt(0), "ANC_EVEG", 135, situation, "", true, true, "bgm_03"},
        {"date in the evening", dateAt(1), "ANC_EVEG", 157, situation, "", true, true, "bgm_03"},
        {"date at midnight", dateAt(2), "ANC_DNIT", 201, situation, "", true, true, "bgm_03"},
        {"date at another time", dateAt(3), "", -1, situation, "", false, false, ""},
        {"monologue",
         [](CPictDoc& doc, RecordingStage&) {
             SetPhase(doc, DayPhase::Monologue);
             // The picture's name carries the character as two digits, so 3 leads to "ANC_MN03".
             doc.currentCharacter = 3;
         },
         "ANC_MN03", 179, situation, "BGRND000", true, true, "bgm_07"},
        {"evening walk home",
         [](CPictDoc& doc, RecordingStage&) {
             SetPhase(doc, DayPhase::ScanLater);
             SetPendingCharacter(doc, 4);
         },
         "ANC_EVEG", 157, situation, "BGRND007", true, false, "bgm_11"},
        {"evening invitation",
         [](CPictDoc& doc, RecordingStage&) {
             SetPhase(doc, DayPhase::ScanLater);
             doc.SetDayFlag(kDayFlagWaiting, 6, doc.dayIndex);
         },
         "ANC_STOK", 157, situation, "BGRND017", true, false, "bgm_11"},
        {"evening invitation over a walk home",
         [](CPictDoc& doc, RecordingStage&) {
             SetPhase(doc, DayPhase::ScanLater);
             SetPendingCharacter(doc, 4);
             // Both reasons for an evening scene are present, and the invitation is the one
             // announced.
             doc.SetDayFlag(kDayFlagWaiting, 6, doc.dayIndex);
         },
         "ANC_STOK", 157, situation, "BGRND017", true, false, "bgm_11"},
        {"evening alone", phase(DayPhase::ScanLater), "ANC_LNLY", 157, situation, "BGRND007", true,
         false, "bgm_11"},
        {"midnight", phase(DayPhase::ScanMonologue), "ANC_MIDN", 179, situation, "BGRND000", true,
         false, "bgm_04"},
        {"morning", phase(DayPhase::DayStart), "ANC_AFTR", 135, situation, "", true, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one document, so what an earlier row left is cleared before the next sets
        // up its own. A day event left over from a date would otherwise turn a meeting into a
        // date.
        Doc().hasDayEvent = 0;
        SetPendingCharacter(Doc(), -1);
        for (CharacterRecord& record : Doc().characters) record.dayFlags.fill(0);
        stage->timeOfDay = 0;
        row.setUp(Doc(), *stage);
        Refresh();

        EXPECT_EQ(card->CardKind(), row.picture);
        EXPECT_EQ(card->SituationLabelRow(), row.label);
        EXPECT_EQ(card->isVisible(), row.shown);
        EXPECT_EQ(Count(Picture(row.background)), row.background.empty() ? 0 : 1);
        EXPECT_EQ(Count(Music(row.music)), row.music.empty() ? 0 : 1);
        EXPECT_EQ(Count("view.StopMusic"), 0);
        EXPECT_EQ(PostsToView(), 0);
        // A card that was not shown has no pixels to compare, so the row ends here.
        if (!row.shown) continue;
        // Has to be read before the clock call below, which lets a waiting paint happen and would
        // hide the difference.
        EXPECT_EQ(card->Painted(), row.paintedAtOnce);
        game.advance(0);
        if (!row.picture.empty()) {
            EXPECT_TRUE(ShowsPicture(row.picture));
        }
        if (row.label >= 0) {
            EXPECT_TRUE(ShowsSkin(row.labelAt, {180, row.label}, kLabelSize));
        }
        EXPECT_TRUE(ShowsSkin({100, 106}, {180, 223}, {80, 22})) << "the button drawn released";
    }
}

TEST_F(AnnounceDlgTest, TheEveningCardDecidesWhomTheEveningIsAbout) {
    SetPhase(Doc(), DayPhase::ScanLater);
    SetPendingCharacter(Doc(), 4);
    Refresh();
    // The refresh makes this choice itself, before the player confirms anything.
    EXPECT_EQ(Doc().currentCharacter, 4);

    // Without a pending character the day's waiting flag decides, so the evening goes to 6.
    SetPendingCharacter(Doc(), -1);
    Doc().SetDayFlag(kDayFlagWaiting, 6, Doc().dayIndex);
    Refresh();
    EXPECT_EQ(Doc().currentCharacter, 6);
}

TEST_F(AnnounceDlgTest, APhaseWithoutAnnouncementComposesTheBlankCardWithoutShowingIt) {
    for (const DayPhase phase :
         {DayPhase::Topics, DayPhase::Leaving, DayPhase::Later, DayPhase::Doorbell,
          DayPhase::ScanMorning, DayPhase::ScanDoorbell}) {
        SCOPED_TRACE(static_cast<int>(phase));
        SetPhase(Doc(), phase);
        Refresh();
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(card->CardKind(), "");
        EXPECT_EQ(card->SituationLabelRow(), -1);
        // Such a phase asks nothing of the view: no picture, no music and no posted message.
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(AnnounceDlgTest, TheDateLabelComesFromTheLeftColumnUpToDay13AndTheRightFrom14) {
    SetPhase(Doc(), DayPhase::DayStart);
    struct Case {
        int day;
        Point skinAt;
    };
    for (const Case c :
         {Case{0, {0, 135}}, Case{13, {0, 421}}, Case{14, {90, 135}}, Case{27, {90, 421}}}) {
        SCOPED_TRACE(c.day);
        Doc().dayIndex = c.day;
        Refresh();
        EXPECT_TRUE(ShowsSkin({57, 79}, c.skinAt, {90, 22}));
    }
}

TEST_F(AnnounceDlgTest, AMeetingCardShowsNoDate) {
    SetPhase(Doc(), DayPhase::Main);
    SetTimeSlot(Doc(), 0);
    Refresh();
    // The part of the date's place that the time-slot label leaves is the blank face.
    EXPECT_TRUE(ShowsSkin({57, 79}, {57, 79}, {96 - 57, 22}));
    // Time slot 0 takes the first of the time-slot labels, at row 267.
    EXPECT_TRUE(ShowsSkin({96, 79}, {180, 267}, kLabelSize));
}

TEST_F(AnnounceDlgTest, TheRefreshPutsTheTownMapAndGuideAway) {
    game.view().Panels().Map().showWithoutActivation();
    game.view().Panels().Guide().showWithoutActivation();
    SetPhase(Doc(), DayPhase::DayStart);
    Refresh();
    // The stage passes these panels through from the game, so it is the game's real windows that
    // have to be hidden.
    EXPECT_FALSE(game.view().Panels().Map().isVisible());
    EXPECT_FALSE(game.view().Panels().Guide().isVisible());
}

TEST_F(AnnounceDlgTest, TheProtagonistsMonologueCardIsShownOnce) {
    SetPhase(Doc(), DayPhase::Monologue);
    Doc().currentCharacter = 3;
    // A flag good for one card: it brings up "ANC_MN13" although character 3 is current, and the
    // refresh clears it. The next refresh falls back to "ANC_MN03".
    Message().Interpreter().specialAnnounce = true;
    Refresh();
    EXPECT_EQ(card->CardKind(), "ANC_MN13");
    EXPECT_FALSE(Message().Interpreter().specialAnnounce);
    game.advance(0);
    EXPECT_TRUE(ShowsPicture("ANC_MN13"));

    Refresh();
    EXPECT_EQ(card->CardKind(), "ANC_MN03");
}

TEST_F(AnnounceDlgTest, TheLastEveningPreparesTheEndingBeforeThePlayerConfirms) {
    CPictView& view = game.view();
    CMessageDlg& message = Message();
    std::vector<CPanelDlg*> released = {
        &view.Panels().Photo(),  &view.Panels().Diary(),  &view.Panels().Profile(),
        &view.Panels().TimeUp(), &view.Panels().Top(),    &view.Panels().Album(),
        &view.Panels().Guide(),  &view.Panels().Select(), &view.Panels().Command(),
        &message.AnswerDlg(),    &message.DateDlg(),      &view.Panels().Pager()};
    // The qualified call runs the base class's Refresh and skips the panel's own, so each panel
    // has its surface loaded without drawing its contents. Without this the checks for released
    // surfaces would pass for panels that had not loaded one.
    for (CPanelDlg* panel : released) panel->CPanelDlg::Refresh();
    view.Panels().Map().CPanelDlg::Refresh();
    SetPhase(Doc(), DayPhase::ScanLater);
    Doc().dayIndex = 27;
    // Somebody is pending and somebody else is current, so the later check on currentCharacter
    // shows that the last evening ignores the pending one.
    SetPendingCharacter(Doc(), 4);
    Doc().currentCharacter = 2;

    Refresh();
    // The whole log is compared, so order counts and an extra call fails: the old music stops and
    // the ending is prepared before the new background is drawn, and the evening's music comes
    // last.
    EXPECT_EQ(log, (CallLog{"view.StopMusic", "stage.PrepareEndingScreen", Picture("END_BACK"),
                            "view.Update", Music("bgm_11")}));
    for (CPanelDlg* panel : released) EXPECT_FALSE(panel->SurfaceLoaded());
    // The map and the message window are not among the released panels and must keep their
    // surfaces.
    EXPECT_TRUE(view.Panels().Map().SurfaceLoaded());
    EXPECT_TRUE(message.SurfaceLoaded());
    ASSERT_TRUE(view.Screen().bitmap());
    // The view's surface now has the ending's size, which shows that the preparation was carried
    // out and not just logged.
    EXPECT_EQ(view.Screen().bitmap()->width(), 900);
    EXPECT_EQ(view.Screen().bitmap()->height(), 2600);

    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->CardKind(), "ANC_EVEG");
    EXPECT_EQ(card->SituationLabelRow(), 333);
    EXPECT_EQ(Doc().currentCharacter, 2) << "nobody is met on the last evening";
    game.advance(0);
    EXPECT_TRUE(ShowsPicture("ANC_EVEG"));
    EXPECT_TRUE(ShowsSkin({97, 79}, {180, 333}, kLabelSize));
    // No date: the part of the date's place left of the label is the blank face.
    EXPECT_TRUE(ShowsSkin({57, 79}, {57, 79}, {97 - 57, 22}));

    log.clear();
    game.host().click(At(kOnButton));
    // On the last evening the confirm posts the ending's message instead of the one that advances
    // the day.
    EXPECT_EQ(log, (CallLog{"view.StopMusic", Post(WM_SHOW_ENDING), "view.Update"}));
    EXPECT_FALSE(card->isVisible());
}

// The confirm button reacts from (100, 106) to (180, 128), both included.
TEST_F(AnnounceDlgTest, TheConfirmButtonTakesPressesInsideItsRangeOnly) {
    SetPhase(Doc(), DayPhase::DayStart);
    struct Case {
        Point at;
        int pressed;
    };
    const Case cases[] = {
        {{100, 106}, 1}, {{180, 106}, 1},  {{100, 128}, 1},  {{180, 128}, 1},
        {{99, 106}, -1}, {{100, 105}, -1}, {{181, 128}, -1}, {{180, 129}, -1},
    };
    Refresh();
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Press(c.at);
        EXPECT_EQ(card->PressedButton(), c.pressed);
        // Released off the button, so no press is confirmed. The phase and the visible card
        // checked after the loop rely on that.
        Release(kOffButton);
        EXPECT_EQ(card->PressedButton(), -1);
    }
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Doc().Phase(), DayPhase::DayStart);
    EXPECT_EQ(PostsToView(), 0);
}

TEST_F(AnnounceDlgTest, DraggingOffTheButtonAndReleasingDoesNothing) {
    SetPhase(Doc(), DayPhase::DayStart);
    Refresh();
    Press(kOnButton);
    // The pressed face is the skin's next row down: 223 + 22 = 245.
    EXPECT_TRUE(ShowsSkin({100, 106}, {180, 245}, {80, 22}));
    Move(kOffButton);
    EXPECT_TRUE(ShowsSkin({100, 106}, {180, 223}, {80, 22}));
    Move(kOnButton);
    EXPECT_TRUE(ShowsSkin({100, 106}, {180, 245}, {80, 22}));
    // One pixel past the right edge. The release there cancels the press, so the phase stays and
    // nothing is logged.
    Move({181, 117});
    Release({181, 117});

    EXPECT_TRUE(ShowsSkin({100, 106}, {180, 223}, {80, 22}));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Doc().Phase(), DayPhase::DayStart);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnnounceDlgTest, ConfirmingAMeetingStartsItsMainSceneWithMoreAffection) {
    SetPhase(Doc(), DayPhase::Main);
    Doc().currentCharacter = 2;
    SetTimeSlot(Doc(), 1);
    Record(2).affection = 10;
    Record(2).scriptLines = LinesWithMarker(script_words::kMainSection, 4, 8);
    Refresh();
    log.clear();

    // The far corner of the button's range, so the whole path from a click at the edge to the
    // start of the scene is covered.
    game.host().click(At({180, 128}));
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(game.view().Cursors().curLine, 4u);
    EXPECT_EQ(Doc().Phase(), DayPhase::Main);
    // The confirm uses up the time slot, going from 1 to 2, and sets the met flag for this
    // character and day.
    EXPECT_EQ(Doc().TimeSlot(), 2);
    EXPECT_TRUE(Doc().TestDayFlag(kDayFlagMet, 2, Doc().dayIndex));
    // A meeting is worth 5 points: 10 + 5 = 15.
    EXPECT_EQ(Record(2).affection, 15);
    EXPECT_TRUE(Message().Interpreter().AdvanceReady());
    EXPECT_EQ(log, CallLog{Post(WM_ADVANCE_FLOW)});
}

TEST_F(AnnounceDlgTest, AMeetingsAffectionStopsAtTheLargestValue) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    SetPhase(Doc(), DayPhase::Main);
    Doc().currentCharacter = 2;
    // Three below the limit, so adding 5 would overflow a signed 32-bit value. The sum has to stop
    // at the limit instead.
    Record(2).affection = kLargest - 3;
    Record(2).scriptLines = LinesWithMarker(script_words::kMainSection, 4, 8);
    Refresh();
    card->OnOK();
    EXPECT_EQ(Record(2).affection, kLargest);
}

// Without its marker the main scene's walk stops at the last line, so the section is
// over as soon as it starts, and the day still goes on.
TEST_F(AnnounceDlgTest, AMeetingWithoutItsMainSceneStillGoesOn) {
    SetPhase(Doc(), DayPhase::Main);
    Doc().currentCharacter = 2;
    // The list holds a different section's marker, which the search for the main scene must pass
    // over. Of five lines the last is index 4, where the cursor ends up.
    Record(2).scriptLines = LinesWithMarker(script_words::kSameDaySection, 2, 5);
    Refresh();
    log.clear();

    card->OnOK();
    EXPECT_EQ(game.view().Cursors().curLine, 4u);
    EXPECT_EQ(Record(2).affection, 5);
    EXPECT_EQ(log, CallLog{Post(WM_ADVANCE_FLOW)});
}

TEST_F(AnnounceDlgTest, ConfirmingADateCardResumesItsScriptOnceWithTheMusicOfTheTime) {
    struct Case {
        int timeOfDay;
        // When this is set the confirm still stops the music but starts no new tune. It holds for
        // one confirm, after which the value is back at 0.
        int keepMusic;
        CallLog expected;
    };
    const Case cases[] = {
        {0, 0, {"view.StopMusic", Music("bgm_12")}},
        {1, 0, {"view.StopMusic", Music("bgm_11")}},
        {2, 0, {"view.StopMusic", Music("bgm_13")}},
        {3, 0, {"view.StopMusic"}},
        {1, 1, {"view.StopMusic"}},
    };
    script = {"header", Cp932("first line"), Cp932("second line")};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeOfDay << " keep " << c.keepMusic);
        SetPhase(Doc(), DayPhase::Main);
        Doc().hasDayEvent = 1;
        stage->timeOfDay = c.timeOfDay;
        // The script is put in place before the card appears, since confirming a date resumes what
        // the message window already has and does not choose a script.
        Message().Interpreter().Start(script, kFirstLine);
        Refresh();
        // Set after the refresh, so that it bears on the confirm alone.
        stage->view.keepMusic = c.keepMusic;
        log.clear();

        card->OnOK();
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(stage->view.keepMusic, 0);
        game.advance(0);
        // One resume: the script stands at its first line.
        EXPECT_EQ(Message().Interpreter().ScriptPos(), 1u);
        EXPECT_EQ(Message().TextLine(), script[1]);
    }
}

TEST_F(AnnounceDlgTest, ConfirmingAMonologueCardStartsItWithTheProtagonistAlone) {
    SetPhase(Doc(), DayPhase::Monologue);
    Doc().currentCharacter = 3;
    Record(3).scriptLines = {"a", "header", Cp932("the monologue"), Cp932("goes on")};
    // A speaker left over from the scene before. The confirm has to clear slots 1 to 3 and put the
    // protagonist in slot 0.
    Message().SetActor(1, game.view().Names().Name(3));
    Message().SetScriptPos(1);
    Refresh();
    log.clear();

    card->OnOK();
    EXPECT_FALSE(card->isVisible());
    game.advance(0);
    const ScriptInterpreter& interpreter = Message().Interpreter();
    // Compares addresses: the interpreter runs the record's own list, not a copy, so that list
    // must stay in place while it runs.
    EXPECT_EQ(interpreter.ScriptList(), &Record(3).scriptLines);
    EXPECT_EQ(interpreter.ScriptPos(), 2u);
    EXPECT_EQ(Message().TextLine(), Record(3).scriptLines[2]);
    EXPECT_EQ(Message().Actor(0), game.view().Names().Name(NameTable::kProtagonist));
    for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(Message().Actor(slot), "");
    // Nothing is asked of the view, so the music started with the card plays on under the
    // monologue.
    EXPECT_TRUE(log.empty());
}

TEST_F(AnnounceDlgTest, ConfirmingTheEveningGoesToTheSameDaySceneOrTheNight) {
    struct Case {
        const char* name;
        int pending;
        int waiting;  // the character with flag 2 today; -1 none
        int current;
        DayPhase phase;
        bool stopsMusic;
    };
    const Case cases[] = {
        {"invitation wins over a walk home", 4, 6, 6, DayPhase::SameDay, false},
        {"walk home", 4, -1, 4, DayPhase::SameDay, false},
        {"invitation", -1, 6, 6, DayPhase::SameDay, false},
        {"nobody", -1, -1, 0, DayPhase::ScanMonologue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CharacterRecord& record : Doc().characters) {
            record.dayFlags.fill(0);
            record.scriptLines = LinesWithMarker(script_words::kSameDaySection, 3, 6);
        }
        // Put back to 0 each time, so that the case with nobody can show that the cursor was left
        // alone.
        game.view().Cursors().curLine = 0;
        SetPhase(Doc(), DayPhase::ScanLater);
        SetPendingCharacter(Doc(), c.pending);
        if (c.waiting != -1) Doc().SetDayFlag(kDayFlagWaiting, c.waiting, Doc().dayIndex);
        Refresh();
        log.clear();

        card->OnOK();
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(Doc().currentCharacter, c.current);
        EXPECT_EQ(Doc().Phase(), c.phase);
        EXPECT_EQ(game.view().Cursors().curLine, c.phase == DayPhase::SameDay ? 3u : 0u);
        CallLog expected;
        // Music stops just when there is no evening scene and the day goes straight on to the
        // night.
        if (c.stopsMusic) expected.push_back("view.StopMusic");
        expected.push_back(Post(WM_ADVANCE_FLOW));
        EXPECT_EQ(log, expected);
    }
}

TEST_F(AnnounceDlgTest, ConfirmingMidnightGoesToThePagerScenes) {
    SetPhase(Doc(), DayPhase::ScanMonologue);
    Doc().currentCharacter = 7;
    Refresh();
    log.clear();

    // Enter confirms like the button does, with the card as the active window.
    game.host().pressKey(platform::Key::Enter);
    EXPECT_EQ(Doc().Phase(), DayPhase::ScanDoorbell);
    // Goes from 7 back to 0, so the scan that follows begins with the first character.
    EXPECT_EQ(Doc().currentCharacter, 0);
    EXPECT_EQ(log, CallLog{Post(WM_ADVANCE_FLOW)});
    EXPECT_FALSE(card->isVisible());
}

TEST_F(AnnounceDlgTest, ConfirmingTheMorningStartsTheDaysDateOrTheMorningScenes) {
    SetPhase(Doc(), DayPhase::DayStart);
    Doc().currentCharacter = 3;
    Refresh();
    log.clear();
    card->OnOK();
    EXPECT_EQ(Doc().Phase(), DayPhase::ScanMorning);
    EXPECT_EQ(Doc().currentCharacter, 0);
    EXPECT_EQ(log, (CallLog{"view.StopMusic", Post(WM_ADVANCE_FLOW)}));
    // With no date today the card keeps its surface, unlike the date case below.
    EXPECT_TRUE(card->SurfaceLoaded());

    SetPhase(Doc(), DayPhase::DayStart);
    Doc().SetDayFlag(kDayFlagDate, 5, Doc().dayIndex);
    Record(5).scriptLines = LinesWithMarker(script_words::kMainSection, 2, 6);
    Refresh();
    log.clear();
    card->OnOK();
    EXPECT_EQ(Doc().Phase(), DayPhase::Main);
    EXPECT_EQ(Doc().currentCharacter, 5);
    EXPECT_EQ(game.view().Cursors().curLine, 2u);
    // The confirm marks the date as begun in a bit of its own.
    EXPECT_TRUE(Doc().TestDayFlag(kDayFlagDateBegun, 5, Doc().dayIndex));
    EXPECT_EQ(log, (CallLog{"view.StopMusic", Post(WM_ADVANCE_FLOW)}));
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(card->SurfaceLoaded()) << "the skin is loaded again at the evening";

    // Showing again loads it afresh.
    SetPhase(Doc(), DayPhase::DayStart);
    // The surface was released by the confirm above, so this refresh has to load the skin again
    // before it can draw the card.
    Refresh();
    game.advance(0);
    EXPECT_TRUE(ShowsPicture("ANC_AFTR"));
}

TEST_F(AnnounceDlgTest, ConfirmingInAPhaseWithoutAnnouncementOnlyHides) {
    SetPhase(Doc(), DayPhase::Leaving);
    // Shown directly, because Refresh leaves the card hidden in this phase and there would be
    // nothing for the confirm to hide.
    card->show();
    log.clear();
    card->OnOK();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(Doc().Phase(), DayPhase::Leaving);
    EXPECT_TRUE(log.empty());
}

// The game's own card, on the game's own stage, posts into the running game: its
// confirm hides it and the day flow takes the next step.
TEST_F(AnnounceDlgTest, TheGamesOwnCardHidesAtItsConfirm) {
    CAnnounceDlg& own = game.view().Panels().Announce();
    for (const DayPhase phase : {DayPhase::Main, DayPhase::Monologue, DayPhase::ScanLater,
                                 DayPhase::ScanMonologue, DayPhase::DayStart}) {
        SCOPED_TRACE(static_cast<int>(phase));
        // Set again in every round, since a confirm can move the day to another phase.
        SetPhase(Doc(), phase);
        Doc().currentCharacter = 1;
        own.Refresh();
        own.OnOK();
        EXPECT_FALSE(own.isVisible());
    }
}

}  // namespace

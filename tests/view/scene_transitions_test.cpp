// SPDX-License-Identifier: GPL-3.0-or-later
// The changes of scene on a recording view whose timers run on a virtual clock, with the
// demo's pictures: every dissolve frame is checked against the frame made here from the
// target picture and the pattern of its step, and every ending step against the slide
// or caption cut here from the ending pictures. Two tests run on the whole game: a date
// booked for tomorrow skips tomorrow's quiet morning, and the last-day card's ending.
#include "view/scene_transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/pict_app.h"
#include "builtin/dither_patterns.h"
#include "harness/game_harness.h"
#include "panels/announce_dlg.h"
#include "panels/message_dlg.h"
#include "platform/core/event_loop.h"
#include "platform/core/message_target.h"
#include "platform/text/cp932.h"
#include "resources/bind_file.h"
#include "script/game_messages.h"
#include "script/recording_host.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "view/day_flow.h"
#include "view/pict_view.h"

namespace {

using platform::Bitmap;
using platform::Millis;
using platform::Pattern;
using platform::Point;
using platform::Rect;

constexpr Millis kTick = 250;
constexpr platform::Color kWhite = 0xFFFFFF;
constexpr platform::Color kBlack = 0x000000;

// The view as the scene changes see it: its timers run on the loop, every repaint
// keeps a copy of the screen, everything else is written to the log.
class RecordingSceneHost final : public platform::MessageTarget, public SceneHost {
  public:
    RecordingSceneHost(platform::EventLoop& loop, CallLog& log, CSurface& screen, CPictDoc& doc)
        : platform::MessageTarget(loop), log_(log), screen_(screen), doc_(doc) {}

    void onTimer(platform::TimerId id) override {
        if (scenes) scenes->OnTimer(id);
    }

    bool FileBusy() const override { return fileBusy; }
    void SetViewTimer(platform::TimerId id, Millis period) override {
        log_.push_back("host.Timer " + std::to_string(id) + " " + std::to_string(period));
        setTimer(id, period);
    }
    void KillViewTimer(platform::TimerId id) override { killTimer(id); }
    void InvalidateView(const Rect&) override {}
    void UpdateView() override { frames.push_back(*screen_.bitmap()); }
    void ShowBusyCursor(bool) override {}
    void NotePicture(const std::string& name) override { log_.push_back("host.Picture " + name); }
    void RefreshAnnounce() override { log_.push_back("host.RefreshAnnounce"); }
    void ClearPauseFlag() override { log_.push_back("host.ClearPauseFlag"); }
    void RestartDay() override { SetPhase(doc_, DayPhase::DayStart); }
    void ForgetViewScene() override { log_.push_back("host.ForgetViewScene"); }
    void HidePanels() override { log_.push_back("host.HidePanels"); }
    void ReleasePanelSkins() override { log_.push_back("host.ReleasePanelSkins"); }

    SceneTransitions* scenes = nullptr;
    bool fileBusy = false;
    std::vector<Bitmap> frames;

  private:
    CallLog& log_;
    CSurface& screen_;
    CPictDoc& doc_;
};

class SceneTransitionsTest : public ::testing::Test {
  protected:
    SceneTransitionsTest() {
        const std::filesystem::path data = harness::DemoDataFolder() / "BINDDATA";
        EXPECT_TRUE(back.Open(data / "BACK.bid"));
        EXPECT_TRUE(parts.Open(data / "Parts.bid"));
        screen.Create(640, 480);
        host.scenes = &scenes;
    }

    void Advance(Millis ms) { loop.advance(clock, ms); }
    bool TimerRuns(platform::TimerId id) const { return loop.hasTimer(host, id); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }
    bool Logged(const std::string& call) const { return Count(call) > 0; }

    Bitmap Background(const std::string& name) {
        CSurface picture;
        picture.Create(640, 480);
        EXPECT_TRUE(picture.DrawArchiveImage(back, name, 0, 0));
        return *picture.bitmap();
    }

    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    CBindFile back;
    CBindFile parts;
    CBindFile scenario;
    CPictDoc doc{scenario};
    CSurface screen;
    CallLog log;
    FakeView view{log};
    RecordingSceneHost host{loop, log, screen, doc};
    SceneTransitions scenes{SceneLinks{.host = host,
                                       .view = view,
                                       .doc = doc,
                                       .screen = screen,
                                       .backArchive = back,
                                       .partsArchive = parts,
                                       .surfaces = {}}};
};

// ---- dissolves ---------------------------------------------------------------------

// The picture where the pattern lets it through, `elsewhere` where it does not; the
// pattern tiles from the top-left corner, its leftmost pixel the row's high bit.
Bitmap Dissolved(const Bitmap& picture, const Pattern* pattern, platform::Color elsewhere) {
    Bitmap frame(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool through = !pattern || ((pattern->rows[y % 8] >> (7 - x % 8)) & 1) != 0;
            frame.setPixel(x, y, through ? picture.pixel(x, y) : elsewhere);
        }
    }
    return frame;
}

// The eight frames in the order shown: the first step twice, then a share of the
// picture growing (from white) or shrinking (into black).
using FrameSequence = std::array<const Pattern*, 8>;
constexpr FrameSequence kFadeIn = {&kDither12, &kDither12, &kDither25, &kDither37,
                                   &kDither50, &kDither62, &kDither75, nullptr};
constexpr FrameSequence kFadeOut = {nullptr,    nullptr,    &kDither75, &kDither62,
                                    &kDither50, &kDither37, &kDither25, &kDither12};

TEST_F(SceneTransitionsTest, EachDissolveShowsEightFramesOfItsPictureAndPatterns) {
    struct Case {
        const char* name;
        platform::MessageId message;
        platform::TimerId timer;
        const char* picture;
        bool fadeIn;
        const char* music;  // what the change does to the music first
    };
    const Case cases[] = {
        {"quiet morning", WM_QUIET_MORNING, 4, "BGRND012", true, "view.PlayMusic bgm_03 2"},
        {"afternoon", WM_AFTERNOON, 5, "BGRND016", true, "view.StopMusic"},
        {"evening", WM_EVENING, 5, "BGRND015", true, "view.StopMusic"},
        {"end of day", WM_END_OF_DAY, 3, "BGRND001", false, "view.StopMusic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes.ResetScene();
        host.frames.clear();
        log.clear();
        const auto finished = [&] {
            return c.fadeIn ? Logged("host.RefreshAnnounce") : doc.dayIndex == 1;
        };

        doc.dayIndex = 0;
        ASSERT_TRUE(scenes.OnMessage(c.message));
        EXPECT_TRUE(Logged(c.music));
        EXPECT_TRUE(Logged(std::string("host.Picture ") + c.picture));
        EXPECT_TRUE(Logged("host.Timer " + std::to_string(c.timer) + " 250"));
        EXPECT_EQ(host.frames.size(), 1u);
        // One frame every tick; the eighth tick ends the dissolve and shows nothing new.
        for (std::size_t shown = 2; shown <= 8; ++shown) {
            Advance(kTick);
            EXPECT_EQ(host.frames.size(), shown);
        }
        Advance(kTick - 1);
        EXPECT_FALSE(finished());
        Advance(1);
        EXPECT_TRUE(finished());
        EXPECT_FALSE(TimerRuns(c.timer));
        EXPECT_FALSE(scenes.work.HasBitmap());
        EXPECT_EQ(scenes.fadeStep, 0);

        ASSERT_EQ(host.frames.size(), 8u);
        const Bitmap picture = Background(c.picture);
        const FrameSequence& sequence = c.fadeIn ? kFadeIn : kFadeOut;
        for (std::size_t f = 0; f < sequence.size(); ++f) {
            SCOPED_TRACE(f);
            EXPECT_TRUE(host.frames[f] ==
                        Dissolved(picture, sequence[f], c.fadeIn ? kWhite : kBlack));
        }
        Advance(10 * kTick);
        EXPECT_EQ(host.frames.size(), 8u);
        EXPECT_EQ(Count("host.RefreshAnnounce"), c.fadeIn ? 1 : 0);
    }
}

TEST_F(SceneTransitionsTest, AFileCommandHoldsADissolveWhereItIs) {
    scenes.OnMessage(WM_QUIET_MORNING);
    Advance(2 * kTick);
    ASSERT_EQ(host.frames.size(), 3u);
    host.fileBusy = true;
    Advance(40 * kTick);
    EXPECT_EQ(host.frames.size(), 3u);
    EXPECT_FALSE(Logged("host.RefreshAnnounce"));
    // Once the command is done the dissolve goes on from the frame it stood at.
    host.fileBusy = false;
    Advance(5 * kTick);
    EXPECT_EQ(host.frames.size(), 8u);
    EXPECT_FALSE(Logged("host.RefreshAnnounce"));
    Advance(kTick);
    EXPECT_TRUE(Logged("host.RefreshAnnounce"));
    EXPECT_TRUE(host.frames.back() == Background("BGRND012"));
}

TEST_F(SceneTransitionsTest, AnEveningAfterAnAfternoonSwitchesAtOnceAndKeepsTheMusic) {
    const auto evening = [&] {
        Advance(10 * kTick);  // whatever came before has ended
        log.clear();
        host.frames.clear();
        scenes.OnMessage(WM_EVENING);
        EXPECT_EQ(scenes.timeOfDay, 1);
        EXPECT_EQ(scenes.fadeEvening, 1);
    };
    const CallLog direct = {"view.Picture BGRND015", "host.RefreshAnnounce"};

    scenes.OnMessage(WM_AFTERNOON);
    EXPECT_EQ(scenes.timeOfDay, 0);
    EXPECT_EQ(scenes.fadeEvening, 0);
    evening();
    EXPECT_EQ(log, direct);
    EXPECT_FALSE(TimerRuns(SceneTransitions::kTimeOfDayTimer));

    // An evening after an evening, or after a reset, dissolves again.
    evening();
    EXPECT_EQ(log.front(), "view.StopMusic");
    EXPECT_TRUE(TimerRuns(SceneTransitions::kTimeOfDayTimer));
    scenes.OnMessage(WM_AFTERNOON);
    scenes.ResetScene();
    evening();
    EXPECT_TRUE(TimerRuns(SceneTransitions::kTimeOfDayTimer));

    // Midnight never dissolves and leaves the music alone.
    Advance(10 * kTick);
    log.clear();
    scenes.OnMessage(WM_MIDNIGHT);
    EXPECT_EQ(scenes.timeOfDay, 2);
    EXPECT_EQ(log, (CallLog{"view.Picture BGRND002", "host.RefreshAnnounce"}));
}

TEST_F(SceneTransitionsTest, TheEndOfTheDayHandsTheNextDayToTheFlowOnce) {
    doc.dayIndex = 4;
    doc.currentCharacter = 7;
    SetPhase(doc, DayPhase::ScanDoorbell);
    doc.SetModifiedFlag(false);
    screen.Release();
    screen.Create(900, 2600);

    scenes.OnMessage(WM_END_OF_DAY);
    Advance(8 * kTick - 1);
    EXPECT_EQ(doc.dayIndex, 4);
    EXPECT_FALSE(Logged(PostedToView(WM_ADVANCE_FLOW)));
    Advance(1);

    EXPECT_EQ(doc.dayIndex, 5);
    EXPECT_EQ(doc.currentCharacter, 0);
    EXPECT_EQ(doc.Phase(), DayPhase::DayStart);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Count(PostedToView(WM_ADVANCE_FLOW)), 1);
    EXPECT_TRUE(Logged("host.ClearPauseFlag"));
    EXPECT_EQ(log.front(), "view.StopMusic");
    EXPECT_EQ(log.back(), "view.StopMusic");
    EXPECT_EQ(screen.bitmap()->size(), (platform::Size{640, 480}));
    EXPECT_FALSE(TimerRuns(SceneTransitions::kEndOfDayTimer));
    Advance(20 * kTick);
    EXPECT_EQ(Count(PostedToView(WM_ADVANCE_FLOW)), 1);
}

// ---- the ending --------------------------------------------------------------------

constexpr int kSlideWidth = 450, kSlideHeight = 409;
constexpr int kCaptionWidth = 396, kCaptionHeight = 28;
constexpr Point kCaptionShownAt{44, 410};

Point SlidePlace(int k) {
    return k <= 4 ? Point{0, 480 + 409 * k} : Point{450, 409 * k - 1565};
}
// Caption 8 is the blank strip.
Point CaptionPlace(int k) {
    return {450, 2116 + 28 * k};
}

bool SameBlock(const Bitmap& shown, Point at, const Bitmap& source, Point from, int width,
               int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (shown.pixel(at.x + x, at.y + y) != source.pixel(from.x + x, from.y + y))
                return false;
        }
    }
    return true;
}

struct EndingCase {
    const char* name;
    int character;
    int kind;
    int firstSeen;  // first-series pictures 0.. seen
    bool secondSeen;
    const char* pictures;  // the pair drawn: "GA12" for "END_GA12" and "END_GB12"
    int steps;             // slides and captions shown
    int characterAfter;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class EndingTest : public SceneTransitionsTest, public ::testing::WithParamInterface<EndingCase> {
  protected:
    // The ending's screen as the last day's card leaves it, and the slides and captions
    // it should show, drawn from the two named pictures.
    void Prepare(const EndingCase& c) {
        screen.Release();
        screen.Create(900, 2600);
        doc.endingCharacter = c.character;
        doc.endingKind = c.kind;
        if (c.character >= 0 && c.character < kCharacterCount) {
            CharacterRecord& record = doc.characters[static_cast<std::size_t>(c.character)];
            std::fill_n(record.firstSeriesFlags.begin(), c.firstSeen, kPictureSeen);
            if (c.secondSeen) record.secondSeriesFlags.fill(kPictureSeen);
        }
        const std::string pair = c.pictures;
        const std::string code = pair.substr(2);
        const char second = pair[1] == 'A' ? 'B' : 'D';
        CSurface expected;
        expected.Create(900, 2600);
        EXPECT_TRUE(expected.DrawArchiveImage(parts, "END_G" + pair.substr(1, 1) + code, 0, 480));
        EXPECT_TRUE(
            expected.DrawArchiveImage(parts, std::string("END_G") + second + code, 0, 1298));
        source = *expected.bitmap();
    }

    bool ShowsSlide(int k) const {
        return SameBlock(*screen.bitmap(), {0, 0}, source, SlidePlace(k), kSlideWidth,
                         kSlideHeight);
    }
    bool ShowsCaption(int k) const {
        return SameBlock(*screen.bitmap(), kCaptionShownAt, source, CaptionPlace(k), kCaptionWidth,
                         kCaptionHeight);
    }

    Bitmap source;
};

TEST_P(EndingTest, ShowsItsSlidesAndCaptionsThenStaysOnTheLast) {
    const EndingCase& c = GetParam();
    Prepare(c);
    scenes.OnMessage(WM_SHOW_ENDING);
    EXPECT_EQ(scenes.endingShown, 1);
    EXPECT_TRUE(Logged("view.PlayMusic TITLE 1"));
    EXPECT_EQ(doc.endingCharacter, c.characterAfter);

    // A slide comes with a blank caption and stays 3 s alone; its caption follows and
    // both stay 11 s.
    for (int step = 0; step < c.steps; ++step) {
        SCOPED_TRACE(step);
        const int slide = step / 2;
        EXPECT_TRUE(ShowsSlide(slide));
        EXPECT_TRUE(ShowsCaption(step % 2 == 0 ? 8 : slide));
        const Millis period = step % 2 == 0 ? 3000 : 11000;
        EXPECT_EQ(log.back(), "host.Timer 8 " + std::to_string(period));
        Advance(period - 1);
        EXPECT_EQ(scenes.endingSlide, step + 1);
        Advance(1);
    }
    EXPECT_FALSE(TimerRuns(SceneTransitions::kEndingTimer));
    const Bitmap last = *screen.bitmap();
    Advance(60000);
    EXPECT_TRUE(*screen.bitmap() == last);
    EXPECT_TRUE(ShowsSlide((c.steps - 1) / 2));
    EXPECT_TRUE(ShowsCaption((c.steps - 1) / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(EndingCase{"NoPartner", -1, 0, 0, false, "GA12", 8, -1},
                      EndingCase{"RewardWithoutTheWholeFirstSeries", 2, 1, 19, true, "GA02", 16, 2},
                      EndingCase{"RewardWithTheWholeFirstSeries", 2, 1, 20, false, "GA02", 17, 2},
                      EndingCase{"CompleteCollection", 3, 2, 8, true, "GC03", 17, 3},
                      EndingCase{"CollectionShortOfTheFirstSeries", 3, 2, 7, true, "GA12", 8, -1},
                      EndingCase{"CollectionShortOfTheSecondSeries", 3, 2, 20, false, "GA12", 8,
                                 -1},
                      EndingCase{"PartnerOutsideTheCast", 12, 1, 0, false, "GA12", 8, -1}),
    [](const ::testing::TestParamInfo<EndingCase>& param) { return param.param.name; });

TEST_F(SceneTransitionsTest, FileCommandsHoldTheSlideshowAndTheResetEndsIt) {
    screen.Release();
    screen.Create(900, 2600);
    scenes.OnMessage(WM_SHOW_ENDING);
    host.fileBusy = true;
    Advance(60000);
    EXPECT_EQ(scenes.endingSlide, 1);
    host.fileBusy = false;
    Advance(3000);
    EXPECT_EQ(scenes.endingSlide, 2);

    doc.endingCharacter = 4;
    doc.endingKind = 1;
    SetPendingCharacter(doc, 2);
    doc.hasDayEvent = 1;
    scenes.timeOfDay = 2;
    log.clear();
    scenes.ResetScene();
    EXPECT_EQ(log, (CallLog{"host.ForgetViewScene", "host.HidePanels", "view.Update",
                            "host.ReleasePanelSkins"}));
    EXPECT_EQ(scenes.endingShown, 0);
    EXPECT_EQ(scenes.timeOfDay, 0);
    EXPECT_EQ(scenes.fadeEvening, 1);
    EXPECT_EQ(doc.endingCharacter, -1);
    EXPECT_EQ(doc.endingKind, 0);
    EXPECT_EQ(doc.PendingCharacter(), -1);
    EXPECT_EQ(doc.hasDayEvent, 0);
    EXPECT_FALSE(TimerRuns(SceneTransitions::kEndingTimer));
    EXPECT_EQ(screen.bitmap()->size(), (platform::Size{640, 480}));
}

// ---- on the whole game -------------------------------------------------------------

class SceneGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.startError();
        game.click("VIEW", {320, 240});
        game.advance(2000);  // the first morning dissolves in and its card waits
        ASSERT_TRUE(game.view().Panels().Announce().isVisible());
    }

    bool TimerRuns(platform::TimerId id) { return game.host().loop().hasTimer(game.view(), id); }

    harness::GameHarness game;
};

TEST_F(SceneGameTest, ADateBookedForTomorrowReplacesTomorrowsQuietMorning) {
    // 春菜's Saturday date: day 5 ("0524") runs her weekend date when it is booked.
    constexpr int kDate = 0;
    constexpr int kDay = 4;
    CPictDoc& doc = game.document();
    doc.dayIndex = kDay;
    doc.SetDayFlag(kDayFlagDate, kDate, kDay + 1);
    // The rest of the day is passed over: the doorbell scan after its last character
    // ends the day as a played day ends.
    game.view().Panels().Announce().hide();
    SetPhase(doc, DayPhase::ScanDoorbell);
    doc.currentCharacter = kCharacterCount;
    game.view().PostToView(WM_ADVANCE_FLOW);

    // The end of the day dissolves to black, then the date's day starts at once.
    bool morningDissolve = false;
    for (int tick = 0; tick < 16; ++tick) {
        game.advance(250);
        morningDissolve = morningDissolve || TimerRuns(SceneTransitions::kMorningTimer) ||
                          game.view().PictureName() == "BGRND012";
    }
    EXPECT_EQ(doc.dayIndex, kDay + 1);
    EXPECT_FALSE(morningDissolve);
    EXPECT_EQ(doc.hasDayEvent, 1);
    EXPECT_EQ(doc.currentCharacter, kDate);
    EXPECT_EQ(doc.Phase(), DayPhase::Main);
    EXPECT_TRUE(doc.TestDayFlag(0x40, kDate, kDay + 1));
    EXPECT_FALSE(game.view().Panels().Announce().isVisible());
    EXPECT_TRUE(game.view().Panels().Message().isVisible());
    // The date's first line: she shows the player the bakery.
    EXPECT_EQ(platform::cp932ToUtf8(game.view().Panels().Message().TextLine()),
              "はい、ここが麦の穂。くるみパンが絶品なの。");
}

TEST_F(SceneGameTest, TheLastDaysCardPreparesTheEndingAndItsConfirmStartsIt) {
    CPictDoc& doc = game.document();
    CPictView& view = game.view();
    doc.dayIndex = 27;
    SetPhase(doc, DayPhase::ScanLater);
    view.Panels().Announce().Refresh();
    ASSERT_EQ(view.Screen().bitmap()->size(), (platform::Size{900, 2600}));
    game.advance(100);
    game.click("ANOUNCE", {140, 116});
    game.advance(100);

    EXPECT_TRUE(view.EndingShown());
    EXPECT_TRUE(TimerRuns(SceneTransitions::kEndingTimer));
    CSurface ending;
    ending.Create(450, 409);
    ASSERT_TRUE(ending.DrawArchiveImage(game.app().archives.partsArchive, "END_GA12", 0, 0));
    EXPECT_TRUE(SameBlock(*view.Screen().bitmap(), {0, 0}, *ending.bitmap(), {0, 0}, 450, 409));
    for (const Point at : {Point{10, 10}, Point{225, 200}, Point{440, 400}})
        EXPECT_EQ(game.pixel("VIEW", at), ending.bitmap()->pixel(at.x, at.y));
}

// A date day goes from its main scene to the night and the doorbells, past the evening
// card that starts the ending; on the last day its end is that card all the same, and
// the calendar never runs past its last day.
TEST_F(SceneGameTest, TheLastDayEndsInTheEndingEvenPastItsEveningCard) {
    CPictDoc& doc = game.document();
    CPictView& view = game.view();
    doc.dayIndex = 27;
    view.Panels().Announce().hide();
    SetPhase(doc, DayPhase::ScanDoorbell);
    doc.currentCharacter = kCharacterCount;
    view.PostToView(WM_ADVANCE_FLOW);
    game.advance(5000);

    EXPECT_EQ(doc.dayIndex, 27);
    EXPECT_FALSE(TimerRuns(SceneTransitions::kEndOfDayTimer));
    ASSERT_TRUE(view.Panels().Announce().isVisible());
    EXPECT_EQ(view.Screen().bitmap()->size(), (platform::Size{900, 2600}));
    game.click("ANOUNCE", {140, 116});
    game.advance(100);
    EXPECT_TRUE(view.EndingShown());
    EXPECT_EQ(doc.dayIndex, 27);
}

}  // namespace

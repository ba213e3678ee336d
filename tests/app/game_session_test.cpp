// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_session.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/file_commands.h"
#include "app/machine_file.h"
#include "app/main_frame.h"
#include "app/pict_frame.h"
#include "app/player_file_messages.h"
#include "platform/gfx/bmp_writer.h"
#include "platform/host/headless_host.h"
#include "platform/sys/settings.h"
#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "resources/recording_reporter.h"
#include "sound/sound_player.h"
#include "state/pict_doc.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

using platform::rgb;

// The third component is 90 here and 200 in every strip colour, so a pixel copied from the strip
// can't pass for the plain title, and the reverse.
constexpr platform::Color kTitleColour = rgb(30, 60, 90);

// The title strip's rows each have their own colour, so a copied block shows where it
// came from.
platform::Color StripColour(int stripRow) {
    // The row number is split into its high and low byte, which keeps rows past 255 distinct: row
    // 1560 gives 6 and 24, since 6 * 256 + 24 = 1560. The cast of the low part drops the high bits
    // on purpose.
    return rgb(static_cast<std::uint8_t>(stripRow >> 8), static_cast<std::uint8_t>(stripRow), 200);
}

// Builds a one-colour-per-row bitmap in memory. The callback runs once for each row, top row
// first, and its colour is repeated across the whole width.
std::vector<std::uint8_t> Picture(int width, int height,
                                  const std::function<platform::Color(int row)>& colourOfRow) {
    platform::testing_bmp::BmpFormat format;
    format.width = width;
    // A negative height marks a BMP as stored top row first, so row 0 of the loop below is the top
    // of the picture. With a positive height the strip would come out upside down and each row
    // check would look in the wrong place.
    format.height = -height;
    format.bitCount = 32;
    // Four bytes per pixel at 32 bits, so rows need no padding to a multiple of four. The cast
    // comes first to make the whole product a size_t: the title takes 640 * 480 * 4 = 1228800
    // bytes.
    format.pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const platform::Color c = colourOfRow(y);
        for (int x = 0; x < width; ++x) {
            for (int shift : {0, 8, 16, 24}) format.pixels.push_back((c >> shift) & 0xFF);
        }
    }
    return platform::testing_bmp::buildBmp(format);
}

// A data set of just the title picture and its strip; every other archive is missing.
class GameSessionTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so both folders exist here. The variable has to
    // be set before a session boots, and the last argument of 1 replaces the value an earlier test
    // left in the process.
    GameSessionTest() {
        setenv("KORVA_HOME", (home.path()).c_str(), 1);
        std::filesystem::create_directories(data / "BINDDATA");
        WriteBindArchive(data / "BINDDATA" / "BACK.bid",
                         {{"Title.KVC", Picture(640, 480, [](int) { return kTitleColour; })}},
                         false);
        // The height is just what the title tests read: texts of 65 rows start at row 1040, the
        // eighth ends at 1559, and the blank block of 85 rows fills 1560 to 1644.
        WriteBindArchive(data / "BINDDATA" / "Parts.bid",
                         {{"PRO_ALLD.KVC", Picture(804, 1645, StripColour)}}, true);
    }

    // The options point at the fixture's own reporter, so a session made from them must end before
    // the fixture does. Sessions held in a test body's local variables do.
    GameSession::Options Options() {
        GameSession::Options options;
        options.dataFolder = data.path();
        options.reporter = &reporter;
        // Straight to the title, as a registered player's start.
        options.firstRun = FirstRun::DefaultNames;
        options.startupLogo = false;
        return options;
    }

    // Uses EXPECT because an ASSERT can't return from a function with a result. After a failed
    // boot the caller therefore gets a null pointer, with the reason already in the test log. The
    // host is run until idle so that a test begins with the start-up work done.
    std::unique_ptr<GameSession> Boot() {
        GameSession::BootFailure failure;
        auto session = GameSession::Boot(host, Options(), failure);
        EXPECT_TRUE(session) << failure.message;
        host.runUntilIdle();
        return session;
    }

    // Whether the block of `screen` at (x, y) shows the strip rows from stripRow on.
    static bool ShowsStrip(const CPictView& view, int x, int y, platform::Size size, int stripRow) {
        // Each strip row has a single colour, so three columns are enough to catch a block that is
        // shifted, too narrow or cut off: for a width of 470 they are 0, 235 and 469. Rows are all
        // checked, because a vertical offset shows only there.
        for (int row = 0; row < size.height; ++row) {
            for (int column : {0, size.width / 2, size.width - 1}) {
                if (view.Screen().GetPixel(x + column, y + row) != StripColour(stripRow + row))
                    return false;
            }
        }
        return true;
    }

    ScratchFolder home;
    ScratchFolder data;
    RecordingReporter reporter;
    // Declared last and so destroyed first, before the reporter and the two folders. A test's
    // local session is gone by then.
    platform::HeadlessHost host;
};

// Walks one whole round of the title by the host's clock. Caption number k, counted from 0, is due
// at 10 + 12k seconds and its text two seconds later, so eight of them end at 10 + 12 * 8 = 106
// seconds.
TEST_F(GameSessionTest, TitleAnimationFollowsItsTimeline) {
    auto session = Boot();
    CPictView& view = session->View();
    const platform::Size caption{470, 130};
    const platform::Size text{400, 65};
    const platform::Size blank{420, 85};
    EXPECT_TRUE(view.TitleShown());
    EXPECT_EQ(view.Screen().GetPixel(92, 96), kTitleColour);

    // Stopping one millisecond short and then advancing by one pins the change to exactly 10
    // seconds; a single jump would also accept an early change.
    host.advance(9999);
    EXPECT_EQ(view.Screen().GetPixel(92, 96), kTitleColour);
    host.advance(1);  // 10 s: the first caption, the text area cleared
    EXPECT_TRUE(ShowsStrip(view, 92, 96, caption, 0));
    EXPECT_TRUE(ShowsStrip(view, 117, 248, blank, 2040 - 480));
    // The view's screen picture and the bitmap of its client area are checked separately, since a
    // step could update the first without painting the second.
    EXPECT_EQ(view.clientBitmap().pixel(92, 96), StripColour(0));

    host.advance(2000);  // 12 s: its text
    EXPECT_TRUE(ShowsStrip(view, 120, 254, text, 1520 - 480));
    EXPECT_EQ(view.clientBitmap().pixel(120, 254), StripColour(1520 - 480));

    host.advance(10000);  // 22 s: the second caption
    EXPECT_TRUE(ShowsStrip(view, 92, 96, caption, 130));
    EXPECT_TRUE(ShowsStrip(view, 117, 248, blank, 2040 - 480));

    // The clock stands at 22 seconds, and seven periods of 12 seconds less a millisecond lead to
    // 105.999. The eighth text starts at strip row 1040 + 65 * 7 = 1495.
    host.advance(12000 * 7 - 1);  // 105.999 s: the eighth text still shows
    EXPECT_TRUE(ShowsStrip(view, 120, 254, text, 1520 - 480 + 65 * 7));
    host.advance(1);  // 106 s: the plain title again, and the round starts over
    EXPECT_EQ(view.Screen().GetPixel(92, 96), kTitleColour);
    EXPECT_EQ(view.Screen().GetPixel(300, 280), kTitleColour);
    EXPECT_EQ(view.TitleStep(), 0);
    // Ten more seconds from the restart bring the first caption back, which shows that the new
    // round keeps the same opening delay as the first.
    host.advance(10000);
    EXPECT_TRUE(ShowsStrip(view, 92, 96, caption, 0));
}

TEST_F(GameSessionTest, EachCaptionTextShowsTheNormalCursor) {
    auto session = Boot();
    host.advance(10000);
    // The wait cursor is set between the caption at 10 seconds and its text at 12, so the arrow
    // found afterwards must come from the text step itself.
    host.desktop().setCursor(platform::CursorKind::Wait);
    host.advance(2000);
    EXPECT_EQ(host.desktop().cursor(), platform::CursorKind::Arrow);
}

TEST_F(GameSessionTest, NoTickChangesThePictureWhileAFileCommandRuns) {
    auto session = Boot();
    CPictView& view = session->View();
    // The guard marks the view busy for as long as it lives, here to the end of the test. It is
    // declared after the session and so is released before the view goes away.
    const CPictView::FileBusyGuard busy(view);
    // Thirty seconds would otherwise reach the second caption at 22 seconds and its text at 24, so
    // an unchanged step and picture show that the ticks were held back.
    host.advance(30000);
    EXPECT_EQ(view.TitleStep(), 0);
    EXPECT_EQ(view.Screen().GetPixel(92, 96), kTitleColour);
}

TEST_F(GameSessionTest, ClickOnTheTitleStartsAFreshGame) {
    auto session = Boot();
    CPictView& view = session->View();
    host.advance(22000);  // the second caption shows
    // The host takes clicks in desktop coordinates, so the middle of the 640 by 480 client area is
    // converted first. Passing the client point directly would depend on where the window stands.
    host.click(view.clientToScreen({320, 240}));
    EXPECT_FALSE(view.TitleShown());
    // Beyond hiding the title, the click has to remove its timer. The step is then compared across
    // another 30 seconds, as a late tick would draw strip blocks over the running game.
    EXPECT_FALSE(host.loop().hasTimer(view, CPictView::kTitleTimer));
    EXPECT_EQ(session->App().Document().Phase(), DayPhase::DayStart);
    EXPECT_EQ(session->App().Document().currentCharacter, 0);
    const int step = view.TitleStep();
    host.advance(30000);
    EXPECT_EQ(view.TitleStep(), step);
}

TEST_F(GameSessionTest, MissingArchivesAreReportedAndTheGameGoesOn) {
    auto session = Boot();
    // 駄目！！ for each of the twelve picture archives, ObjCG, ObjTxt and Seen.
    EXPECT_EQ(std::ranges::count(reporter.messages, "\x91\xCA\x96\xDA\x81\x49\x81\x49"), 15);
    EXPECT_TRUE(session->View().TitleShown());
    EXPECT_TRUE(session->App().PictFrame()->isShown());
}

TEST_F(GameSessionTest, PanelsStartAtTheirDefaultsAndPositionsAreKeptOnExit) {
    {
        // The session lives in its own block because its end is what stores the window places; the
        // settings file is opened after that.
        auto session = Boot();
        CPictView& view = session->View();
        EXPECT_EQ(session->App().PictFrame()->frameRect().x, 192);
        // Announce-type panels centred on the desktop, one caption height above centre.
        const platform::Rect announce = view.Panels().Announce().screenFrameRect();
        // 512 and 384 are the middle of the default 1024 by 768 desktop. The panel is placed by
        // its own size, so the expectation is worked out from the frame and not written as a fixed
        // number.
        EXPECT_EQ(announce.x, 512 - announce.width / 2);
        EXPECT_EQ(announce.y, 384 - announce.height / 2 - 18);
        EXPECT_FALSE(view.Panels().Announce().isVisible());
        EXPECT_EQ(view.Panels().Profile().screenFrameRect().x, 20);
        view.Panels().Profile().move({300, 310});
        session->App().PictFrame()->move({150, 40});
    }
    const platform::Settings stored = platform::Settings::open(home.path() / "settings.ini");
    EXPECT_EQ(stored.integer("PROFILE", "LEFT", 0), 300);
    EXPECT_EQ(stored.integer("PROFILE", "TOP", 0), 310);
    EXPECT_EQ(stored.integer("MAINVIEW", "LEFT", 0), 150);
    EXPECT_EQ(stored.integer("MAINVIEW", "TOP", 0), 40);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Korva.dat"));

    // A second start on the same home must take the places from the file. 300 differs from the
    // profile panel's default of 20 and 150 from the game window's 192, so defaults can't pass.
    auto again = Boot();
    EXPECT_EQ(again->View().Panels().Profile().screenFrameRect().x, 300);
    EXPECT_EQ(again->View().Panels().Profile().screenFrameRect().y, 310);
    EXPECT_EQ(again->App().PictFrame()->frameRect().x, 150);
}

TEST_F(GameSessionTest, AFreshHomePlacesTheGameWindowByTheDesktopAndStoresThatPlace) {
    // Centred across the desktop, a fifth of the spare height less 10 from its top.
    const struct {
        // For 1024 by 768 and a 640 by 480 picture, x is (1024 - 640) / 2 = 192. The spare height
        // is 288, a fifth of it rounds down to 57, and 57 - 10 gives 47.
        platform::Size desktop;
        platform::Point expected;
    } cases[] = {{{1024, 768}, {192, 47}}, {{800, 600}, {80, 14}}, {{1280, 1024}, {320, 98}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop.width) + "x" + std::to_string(c.desktop.height));
        // Each desktop gets an empty home. In a shared one the place stored by the previous case
        // would be used instead of the default under test.
        ScratchFolder freshHome;
        setenv("KORVA_HOME", freshHome.path().c_str(), 1);
        {
            platform::HeadlessHost sized(c.desktop);
            GameSession::BootFailure failure;
            auto session = GameSession::Boot(sized, Options(), failure);
            ASSERT_TRUE(session) << failure.message;
            sized.runUntilIdle();
            const platform::Rect frame = session->App().PictFrame()->frameRect();
            EXPECT_EQ(frame.x, c.expected.x);
            EXPECT_EQ(frame.y, c.expected.y);
        }
        const platform::Settings stored =
            platform::Settings::open(freshHome.path() / "settings.ini");
        // The fallback of -1 matches none of the expected places, so a key that was not stored
        // fails the check.
        EXPECT_EQ(stored.integer("MAINVIEW", "LEFT", -1), c.expected.x);
        EXPECT_EQ(stored.integer("MAINVIEW", "TOP", -1), c.expected.y);
    }
    // The variable belongs to the whole process and still names the last case's folder, so it is
    // pointed back at the fixture's home.
    setenv("KORVA_HOME", home.path().c_str(), 1);
}

TEST_F(GameSessionTest, AStoredGameWindowPositionOffTheDesktopFallsBackToTheDefault) {
    platform::Point centred;
    {
        // This first start only learns the default place for the host's desktop. The session has
        // to end before the loop rewrites the settings file, or its own exit would write over the
        // values set there.
        auto session = Boot();
        const platform::Rect frame = session->App().PictFrame()->frameRect();
        centred = {frame.x, frame.y};
    }
    struct Case {
        int left;
        int top;
        bool keepsLeft;
        bool keepsTop;
    };
    // The two coordinates are judged separately: 1100 lies beyond the 1024 wide desktop and falls
    // back while its top of 40 is kept, and a top of -20 falls back while 150 is kept.
    const Case cases[] = {
        {-3000, 5000, false, false}, {150, 5000, true, false}, {1100, 40, false, true},
        {150, -20, true, false},     {150, 40, true, true},
    };
    for (const Case& c : cases) {
        // The previous case's session stored its place at its end, so both keys are set anew and
        // saved before the next start reads them.
        platform::Settings settings = platform::Settings::open(home.path() / "settings.ini");
        settings.setInteger("MAINVIEW", "LEFT", c.left);
        settings.setInteger("MAINVIEW", "TOP", c.top);
        ASSERT_TRUE(settings.save());
        auto session = Boot();
        const platform::Rect frame = session->App().PictFrame()->frameRect();
        EXPECT_EQ(frame.x, c.keepsLeft ? c.left : centred.x) << c.left << "," << c.top;
        EXPECT_EQ(frame.y, c.keepsTop ? c.top : centred.y) << c.left << "," << c.top;
    }
}

TEST_F(GameSessionTest, TheChosenMusicModeIsKeptWhenAPieceFailsToOpen) {
    // The data set has no music at all: the title's piece fails, and music is off for
    // this run only.
    for (const int mode : {CSoundPlayer::kWaveMusic, CSoundPlayer::kMidiMusic}) {
        SCOPED_TRACE(mode);
        MachineRecord stored;
        stored.surname = "a";
        stored.givenName = "b";
        stored.bgmMode = mode;
        // Every flag needs a valid value, because a zero flag makes the reader refuse the whole
        // file and the chosen music mode would be lost with it.
        for (FirstSeriesFlags& flags : stored.seenFirstSeriesFlags) flags.fill(kPictureNotSeen);
        for (SecondSeriesFlags& flags : stored.seenSecondSeriesFlags) flags.fill(kPictureNotSeen);
        ASSERT_TRUE(WriteMachineFile(home.path() / "Korva.dat", stored));
        auto session = Boot();
        ASSERT_NE(session->View().Sound(), nullptr);
        // The running player is off while the file must go on holding the chosen mode. Writing the
        // live mode back would turn one failed piece into a lasting setting.
        EXPECT_EQ(session->View().Sound()->BgmMode(), CSoundPlayer::kMusicOff);
        // A save writes the machine file at once, and again at the exit.
        ASSERT_TRUE(session->App().FileCommands()->SaveGame(home.path() / "kept.kva"));
        MachineRecord written;
        ASSERT_TRUE(ReadMachineFile(home.path() / "Korva.dat", written));
        EXPECT_EQ(written.bgmMode, mode) << "after the save";
        // Ending the session triggers the second write. The record is reused for the next read,
        // which may keep an already filled last file, but the music mode is taken from the file
        // again.
        session.reset();
        ASSERT_TRUE(ReadMachineFile(home.path() / "Korva.dat", written));
        EXPECT_EQ(written.bgmMode, mode) << "after the exit";
    }
}

TEST_F(GameSessionTest, TheFramesCarryTheirTitles) {
    auto session = Boot();
    EXPECT_EQ(session->App().MainFrame()->title(),
              "\x83\x52\x83\x8B\x83\x94\x83\x40\x8A\xD9");                       // コルヴァ館
    EXPECT_EQ(session->App().PictFrame()->title(), "\x83\x81\x83\x43\x83\x93");  // メイン
    EXPECT_FALSE(session->App().PictFrame()->hasCloseBox());
    EXPECT_EQ(session->App().PictFrame()->clientSize(), (platform::Size{640, 480}));
}

TEST_F(GameSessionTest, TheCommandLineDecidesTheLastFileAndTheTitleClickFallsBackOnTheStoredOne) {
    MachineRecord stored;
    stored.lastFile = "/save/stored.kva";
    for (FirstSeriesFlags& flags : stored.seenFirstSeriesFlags) flags.fill(kPictureNotSeen);
    for (SecondSeriesFlags& flags : stored.seenSecondSeriesFlags) flags.fill(kPictureNotSeen);
    ASSERT_TRUE(WriteMachineFile(home.path() / "Korva.dat", stored));

    // Without operands nothing is preset and the title click takes the stored name. With operands
    // the first one is used from the start, the second is ignored, and the click doesn't replace
    // it with the stored name.
    const struct {
        std::vector<std::string> operands;
        std::string atStartUp;
        std::string afterTitleClick;
    } cases[] = {
        {{}, "", "/save/stored.kva"},
        {{"/save/given.kva", "x"}, "/save/given.kva", "/save/given.kva"},
    };
    for (const auto& c : cases) {
        GameSession::Options options = Options();
        options.operands = c.operands;
        GameSession::BootFailure failure;
        auto session = GameSession::Boot(host, std::move(options), failure);
        ASSERT_TRUE(session) << failure.message;
        EXPECT_EQ(session->App().LastFile(), c.atStartUp);
        host.click(session->View().clientToScreen({320, 240}));
        ASSERT_FALSE(session->View().TitleShown());
        EXPECT_EQ(session->App().LastFile(), c.afterTitleClick);
    }
}

TEST_F(GameSessionTest, ADesktopBelow800By600OrOfFewColoursIsWarnedAboutAndTheGameStarts) {
    // 画面サイズ 800X600、色深度 24BIT以上での\n実行を推奨します。
    const std::string warning =
        "\x89\xE6\x96\xCA\x83\x54\x83\x43\x83\x59 800X600\x81\x41\x90\x46\x90\x5B\x93\x78 "
        "24BIT\x88\xC8\x8F\xE3\x82\xC5\x82\xCC\n\x8E\xC0\x8D\x73\x82\xF0\x90\x84\x8F\xA7"
        "\x82\xB5\x82\xDC\x82\xB7\x81\x42";
    // The sizes test both sides of each limit: 800 by 600 passes, and one pixel less in either
    // direction warns. The text recommends 24 bits, yet a 16 bit desktop is expected to start
    // without the warning and an 8 bit one with it.
    const struct {
        platform::Size desktop;
        int depth;
        bool warned;
    } cases[] = {{{800, 600}, 32, false},
                 {{799, 600}, 32, true},
                 {{800, 599}, 32, true},
                 {{1024, 768}, 16, false},
                 {{1024, 768}, 8, true}};
    for (const auto& c : cases) {
        // The reporter is shared by all the cases, so an earlier warning would be counted again
        // without this.
        reporter.messages.clear();
        platform::HeadlessHost small(c.desktop);
        small.desktop().setColorDepth(c.depth);
        GameSession::BootFailure failure;
        auto session = GameSession::Boot(small, Options(), failure);
        ASSERT_TRUE(session) << failure.message;
        EXPECT_EQ(std::ranges::count(reporter.messages, warning), c.warned ? 1 : 0)
            << c.desktop.width << "x" << c.desktop.height << "x" << c.depth;
        EXPECT_TRUE(session->View().TitleShown());
    }
}

TEST_F(GameSessionTest, AMissingDataFolderIsRefusedWithItsName) {
    GameSession::Options options = Options();
    // The path lies inside an existing folder but is itself not created, so the refusal must name
    // the full path and not just its parent.
    options.dataFolder = data.path() / "nowhere";
    GameSession::BootFailure failure;
    EXPECT_FALSE(GameSession::Boot(host, std::move(options), failure));
    EXPECT_NE(failure.message.find((data.path() / "nowhere").string()), std::string::npos)
        << failure.message;
    // The box on the screen says it in Japanese.
    EXPECT_EQ(failure.playerMessage,
              platform::utf8ToCp932((data.path() / "nowhere").string() +
                                    "\nはゲームのデータのフォルダーではありません。"));
    EXPECT_FALSE(failure.anotherCopyRuns);  // worth a box on screen
}

TEST_F(GameSessionTest, ASecondCopyIsRefused) {
    auto first = Boot();
    // A host of its own rules out a clash over the desktop. What the two sessions share is the
    // home and data folder, and the first must still be running when the second boots.
    platform::HeadlessHost otherHost;
    GameSession::BootFailure failure;
    auto second = GameSession::Boot(otherHost, Options(), failure);
    EXPECT_FALSE(second);
    EXPECT_FALSE(failure.message.empty());
    EXPECT_TRUE(failure.anotherCopyRuns);
    EXPECT_TRUE(first->View().TitleShown());
}

// A path whose line break reached the machine file would lose the player's names and
// every seen-picture flag at the next start.
TEST_F(GameSessionTest, ASavedGameNameWithALineBreakIsRefusedAndTheMachineFileKept) {
    GameSession::Options options = Options();
    // The break sits in the middle of the name, so if it were written the machine file would gain
    // an extra line and the surname would be read from the wrong place.
    options.operands = {"/tmp/a\nb.kva"};
    GameSession::BootFailure failure;
    {
        auto session = GameSession::Boot(host, std::move(options), failure);
        ASSERT_TRUE(session) << failure.message;
        EXPECT_EQ(session->App().LastFile(), "");
        EXPECT_EQ(std::ranges::count(reporter.messages, UnusableLastFileMessage()), 1);
        // The mark is made after the bad name was refused. Finding it in the file once the block
        // has ended the session shows that the exit still wrote a file that reads back.
        session->App().MarkFirstSeriesSeen(2, 3);
    }
    MachineRecord stored;
    ASSERT_TRUE(ReadMachineFile(home / "Korva.dat", stored));
    EXPECT_EQ(stored.seenFirstSeriesFlags[2][3], kPictureSeen);
}

TEST_F(GameSessionTest, PlayerFilesThatCannotBeSavedAtCloseAreNamedOnceAndTheOldOnesKept) {
    auto session = Boot();
    // Folders in place of the files stop even a privileged process from replacing them.
    for (const char* name : {"Korva.dat", "settings.ini"}) {
        // The boot already left files under these names, and a folder can't be created until the
        // file is removed.
        std::filesystem::remove(home / name);
        std::filesystem::create_directories(home / name);
    }
    reporter.messages.clear();
    session->App().MainFrame()->requestClose();
    // Two files fail, but both lie in the home, so one message with a single folder entry is
    // expected. Comparing the whole list also rules out a second report. EISDIR is the system's
    // error for replacing a folder with a file.
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{UnsavedPlayerFilesMessage({{home.path(), EISDIR}})});
    EXPECT_NE(reporter.messages.front().find(home.path().string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(home / "Korva.dat"));
}

// The machine file keeps the pictures seen and the game to continue: a save whose
// machine file cannot follow says so at once.
TEST_F(GameSessionTest, AMachineFileThatCannotBeWrittenAfterASaveIsReportedThen) {
    auto session = Boot();
    std::filesystem::remove(home / "Korva.dat");
    std::filesystem::create_directories(home / "Korva.dat");
    reporter.messages.clear();
    // The save itself must succeed, as the player's game is on disk; only the machine file lags
    // behind. The report is checked while the session still runs, so it can't come from the exit.
    ASSERT_TRUE(session->App().FileCommands()->SaveGame(home / "game.kva"));
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{UnsavedPlayerFilesMessage({{home.path(), EISDIR}})});
}

// A player file that is there and cannot be read holds the player's names, pictures
// and window places: it is named to the player, the game runs on defaults, and the
// file is never written over, at this start or the next.
TEST_F(GameSessionTest, PlayerFilesThatCannotBeReadAreNamedAndNeverWrittenOver) {
    enum class Kind { Folder, Fifo, NoPermission };
    for (const Kind kind : {Kind::Folder, Kind::Fifo, Kind::NoPermission}) {
        if (kind == Kind::NoPermission && geteuid() == 0) continue;  // root reads it anyway
        ScratchFolder caseHome;
        setenv("KORVA_HOME", caseHome.path().c_str(), 1);
        // Stays 0 for the folder and the FIFO, which are turned down for what they are and carry
        // no system error. Only the permission case has one to pass on to the message.
        int why = 0;
        for (const char* name : {"Korva.dat", "settings.ini", "ReadLines.dat"}) {
            const std::filesystem::path file = caseHome / name;
            switch (kind) {
                case Kind::Folder:
                    std::filesystem::create_directories(file);
                    break;
                case Kind::Fifo:
                    // Opening a FIFO for reading normally blocks until a writer appears, so a
                    // start that simply opened the file would hang here instead of failing.
                    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
                    break;
                case Kind::NoPermission:
                    writeBytes(file, "VELNOR\r\n");
                    std::filesystem::permissions(file, std::filesystem::perms::none);
                    why = EACCES;
                    break;
            }
        }
        // The second start repeats every check on the same home. Had the first one replaced a file
        // with defaults, the second would read it without a message and the count of 1 would fail.
        for (int start = 0; start < 2; ++start) {
            reporter.messages.clear();
            platform::HeadlessHost caseHost;
            GameSession::BootFailure failure;
            auto session = GameSession::Boot(caseHost, Options(), failure);
            ASSERT_TRUE(session) << failure.message;
            // (The small data set lacks most archives, which is said too.)
            for (const char* name : {"settings.ini", "Korva.dat", "ReadLines.dat"}) {
                EXPECT_EQ(std::ranges::count(reporter.messages,
                                             UnreadablePlayerFileMessage(caseHome / name, why)),
                          1)
                    << name << " " << static_cast<int>(kind);
            }
            EXPECT_FALSE(session->App().Surname().empty());
            // The number of reports is noted once the start is done. It must not grow at the save
            // or the close, since files left alone on purpose are not failed writes.
            const std::size_t atStart = reporter.messages.size();
            ASSERT_TRUE(session->App().FileCommands()->SaveGame(caseHome / "game.kva"));
            session->App().MainFrame()->requestClose();
            EXPECT_EQ(reporter.messages.size(), atStart) << "nothing more at the save or the close";
        }
        for (const char* name : {"Korva.dat", "settings.ini", "ReadLines.dat"}) {
            const auto status = std::filesystem::status(caseHome / name);
            EXPECT_EQ(status.type(), kind == Kind::Folder ? std::filesystem::file_type::directory
                                     : kind == Kind::Fifo ? std::filesystem::file_type::fifo
                                                          : std::filesystem::file_type::regular)
                << name;
        }
    }
}

TEST_F(GameSessionTest, TemporariesOfAKilledWriteAreRemovedAtStart) {
    // The home, the saves folder in it and the folder the player last saved in.
    ScratchFolder chosen;
    // Appending an empty part gives the stored folder a trailing separator, so the clean-up has to
    // cope with a path ending in a slash.
    writeBytes(home / "settings.ini", "[File]\nSaveDir=" + (chosen.path() / "").string() + "\n");
    // The leftovers share one shape: a leading dot, the target's name, two numbers and .tmp. The
    // file kept.kva.tmp has the ending but neither the dot nor the numbers, and must survive.
    const std::vector<std::filesystem::path> leftovers = {
        home / ".Korva.dat.999999999.0.tmp", home / ".settings.ini.999999999.2.tmp",
        home / "saves" / ".VASK0519.kva.999999999.0.tmp", chosen / ".mine.kva.999999999.1.tmp"};
    for (const auto& file : leftovers) writeBytes(file, "half a file");
    writeBytes(chosen / "kept.kva.tmp", "not one of ours");
    auto session = Boot();
    for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(std::filesystem::exists(chosen / "kept.kva.tmp"));
    EXPECT_TRUE(std::filesystem::exists(home / "Korva.dat"));
}

// A saved game the player names on the command line, or any file that is not a
// saved game to read, is named to the player instead of starting day 0 without a word.
TEST_F(GameSessionTest, ASavedGameThatCannotBeOpenedIsNamed) {
    const std::filesystem::path gone = home / "gone.kva";
    GameSession::Options options = Options();
    options.operands = {gone.string()};
    GameSession::BootFailure failure;
    auto session = GameSession::Boot(host, std::move(options), failure);
    ASSERT_TRUE(session) << failure.message;
    host.runUntilIdle();
    reporter.messages.clear();  // the small data set lacks most archives
    // As the title click continues it.
    EXPECT_FALSE(session->App().LoadGame(session->App().LastFile()));
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{SavedGameUnreadableMessage(gone, ENOENT)});

    const std::filesystem::path fifo = home / "fifo.kva";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(home / "folder.kva");
    // Both paths exist but are not regular files, so they are reported with error 0 although
    // neither was named on the command line.
    for (const std::filesystem::path& file : {fifo, home / "folder.kva"}) {
        reporter.messages.clear();
        EXPECT_FALSE(session->App().FileCommands()->LoadGame(file));
        EXPECT_EQ(reporter.messages, std::vector<std::string>{SavedGameUnreadableMessage(file, 0)});
    }
    // The machine file's own last game may have been deleted since: no word then.
    reporter.messages.clear();
    // An absent file that was not given on the command line fails without a message, unlike the
    // operand above.
    EXPECT_FALSE(session->App().FileCommands()->LoadGame(home / "deleted.kva"));
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace

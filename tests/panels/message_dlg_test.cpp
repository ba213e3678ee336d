// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/message_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/game_harness.h"
#include "panels/face_expressions.h"
#include "panels/player_names.h"
#include "panels/voice_noting_view.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/gfx/bmp_writer.h"
#include "platform/gfx/text_renderer.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_style.h"
#include "player/player_comforts.h"
#include "resources/bind_file.h"
#include "resources/bind_writer.h"
#include "resources/name_table.h"
#include "script/game_messages.h"
#include "script/recording_host.h"
#include "script/script_fixtures.h"
#include "state/pict_doc.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

using platform::Color;
using platform::rgb;

// These four differ from each other and from the face and plate colours below, so comparing one
// pixel is enough to identify its source.
constexpr Color kSkin = rgb(200, 200, 200);
constexpr Color kPaper = rgb(255, 255, 255);  // the text area of the skin
constexpr Color kCaret = rgb(255, 0, 0);      // the skin under the face, where the caret is cut
constexpr Color kHomeFace = rgb(0, 0, 255);

// Red carries the strip and green the column: strip 4, column 1 gives 14, 40, 99. Plates use green
// 250, which no face column reaches, as the last of the four gives 120.
Color FaceColour(int strip, int column) {
    return rgb(static_cast<std::uint8_t>(10 + strip), static_cast<std::uint8_t>(40 * column), 99);
}
Color PlateColour(int strip) {
    return rgb(static_cast<std::uint8_t>(10 + strip), 250, 1);
}

// A 24-bit picture file painted by colourAt(x, y).
std::vector<std::uint8_t> Picture(int width, int height,
                                  const std::function<Color(int, int)>& colourAt) {
    // BMP pixel data starts with the bottom row and stores blue, green, red, hence the descending
    // loop and the reversed channels.
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = height - 1; y >= 0; --y) {  // stored bottom-up
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const Color c = colourAt(x, y);
            row.insert(row.end(), {platform::blueOf(c), platform::greenOf(c), platform::redOf(c)});
        }
        rows.push_back(std::move(row));
    }
    return platform::testing_bmp::buildBmp(
        {.width = width, .height = height, .pixels = platform::testing_bmp::paddedRows(rows)});
}

// The paper is 300 by 80 pixels from 116, 13: room for 21 cells of 14 pixels across and four text
// rows 21 apart. The caret colour fills the 80 by 80 square that a face covers.
std::vector<std::uint8_t> Skin() {
    return Picture(425, 141, [](int x, int y) {
        if (x >= 25 && x < 105 && y >= 16 && y < 96) return kCaret;
        if (x >= 116 && x < 416 && y >= 13 && y < 93) return kPaper;
        return kSkin;
    });
}

// Four faces of 80 by 80 stand side by side over a plate 22 pixels high; x / 80 gives the face's
// column.
std::vector<std::uint8_t> FaceStrip(int strip) {
    return Picture(320, 102, [strip](int x, int y) {
        return y < 80 ? FaceColour(strip, x / 80) : PlateColour(strip);
    });
}

// Two-byte text of n characters cycling through a few kanji.
std::string Characters(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += Cp932(i % 2 ? "字" : "本");
    return text;
}

class MessageDlgTest : public ::testing::Test {
  protected:
    // The renderer is shared by the tests of a suite. It must exist before a fixture is built,
    // because context takes the pointer while the members are initialised. The derived fixture
    // inherits this pair, so its suite makes and deletes a renderer of its own.
    static void SetUpTestSuite() { renderer = new platform::TextRenderer; }
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
    }

    MessageDlgTest() {
        std::vector<BindWriterEntry> entries = {{"PART_MSG.KVC", Skin()}};
        // Strips are stored under two-digit numbers, so 2 becomes MSG_FC02.KVC. Strips 0 to 4 are
        // for the characters the tests name by index, and 13 is the protagonist's.
        for (const int strip : {0, 1, 2, 3, 4, 13}) {
            const std::string code =
                strip < 10 ? "0" + std::to_string(strip) : std::to_string(strip);
            entries.push_back({"MSG_FC" + code + ".KVC", FaceStrip(strip)});
        }
        const std::filesystem::path archivePath = folder / "Parts.bid";
        EXPECT_TRUE(WriteBindArchive(archivePath, entries, false) && parts.Open(archivePath));
        std::filesystem::create_directory(folder / "data");
    }

    // Builds the window on the first call, so a test can call window.reset() and get a fresh one
    // for its next case. It is shown without activation; tests that press Enter, Space or PageUp
    // in it call activate() first.
    CMessageDlg& Window() {
        if (!window) {
            window = std::make_unique<CMessageDlg>(context, links);
            window->showWithoutActivation();
        }
        return *window;
    }

    // Runs the list as the day flow starts a segment: the protagonist and a character.
    void StartSegment(LineList& lines) {
        // Slot 0 gets the protagonist and slot 1 character 0; the empty names leave two slots
        // free. Running until idle does not move the clock, so an animated line still has nothing
        // drawn afterwards.
        Window().StartSegment(lines, kFirstLine,
                              {names.Name(NameTable::kProtagonist), names.Name(0), "", ""});
        loop.runUntilIdle();
    }

    void Run(platform::Millis ms) { loop.advance(clock, ms); }
    void Click(int x, int y) {
        const platform::Point at = Window().clientToScreen({x, y});
        desktop.queueMouseButton(platform::MouseButton::Left, true, at);
        desktop.queueMouseButton(platform::MouseButton::Left, false, at);
        loop.runUntilIdle();
    }
    Color Pixel(int x, int y) { return std::as_const(Window()).clientBitmap().pixel(x, y); }
    // Whether anything was drawn over the paper in the text cell of column c, row r.
    bool CellHasInk(int column, int row) {
        for (int y = 15 + 21 * row; y < 29 + 21 * row; ++y)
            for (int x = 116 + 14 * column; x < 130 + 14 * column; ++x)
                if (Pixel(x, y) != kPaper) return true;
        return false;
    }
    bool SegmentEnded() const { return std::ranges::count(log, PostedToView(WM_ADVANCE_FLOW)) > 0; }

    static platform::TextRenderer* renderer;
    ScratchFolder folder;
    CBindFile parts;
    CBindFile scenario;
    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    platform::Desktop desktop{loop};
    NameTable names;
    CPictDoc doc{scenario};
    FlowCursors cursors;
    CallLog log;
    FakeView view{log};
    FakePanels panels{log};
    FakeMachine machine{log};
    PanelContext context{desktop, nullptr, {nullptr, renderer}, parts, nullptr};
    MessageWindowLinks links{doc, names, cursors, view, panels, machine, folder / "data"};
    // Declared after the context and links it is built with, so that it is destroyed before them.
    std::unique_ptr<CMessageDlg> window;
};

platform::TextRenderer* MessageDlgTest::renderer = nullptr;

TEST_F(MessageDlgTest, ShowsTheSkinAtItsSizeWithCaptionAndCloseBox) {
    CMessageDlg& dlg = Window();
    EXPECT_EQ(dlg.clientSize(), (platform::Size{425, 141}));
    EXPECT_EQ(dlg.title(), Cp932("メッセージ"));
    EXPECT_TRUE(dlg.hasCloseBox());
    Run(1);
    EXPECT_EQ(Pixel(5, 5), kSkin);
    EXPECT_EQ(Pixel(120, 20), kPaper);

    dlg.requestClose();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.userClosed);
}

TEST_F(MessageDlgTest, TextAppearsOneCharacterEvery50MsAndAClickOnlyCountsOnceItIsDrawn) {
    LineList lines = ScriptList({"あいう", "□ＥＸＴ"});
    lines.insert(lines.begin() + 1,
                 Cp932("［") + names.Name(NameTable::kProtagonist) + Cp932("：通常"));
    StartSegment(lines);
    CMessageDlg& dlg = Window();
    EXPECT_FALSE(dlg.Interpreter().AdvanceReady());
    EXPECT_EQ(dlg.AnimationColumn(), 0);

    // The first character is due on the 50th millisecond, so 49 must show nothing and one more
    // must draw it.
    Run(49);
    EXPECT_EQ(dlg.AnimationColumn(), 0);
    Run(1);
    EXPECT_EQ(dlg.AnimationColumn(), 1);
    if (renderer->hasFonts()) {
        EXPECT_TRUE(CellHasInk(0, 0));
        EXPECT_FALSE(CellHasInk(1, 0));
    }
    // Only one of the three characters is drawn here, so the click must not go on. After 100 ms
    // more the line is complete and the same click ends the segment.
    Click(200, 50);
    EXPECT_FALSE(SegmentEnded());

    Run(100);
    EXPECT_EQ(dlg.AnimationColumn(), 3);
    EXPECT_TRUE(dlg.Interpreter().AdvanceReady());
    Click(200, 50);
    EXPECT_TRUE(SegmentEnded());
}

TEST_F(MessageDlgTest, ClosingMarksHangInA21stCellUnlessAnotherMarkFollows) {
    struct Case {
        const char* tail;
        int markColumn;  // where the first character after the 20 lands
        int markRow;
        int caretColumn;
        int caretRow;
    };
    // With 20 cells filled, "。" hangs in column 20 of row 0 and the caret goes to the start of row
    // 1. In "。）" a second mark follows, so both wrap to columns 0 and 1 and the caret lands in
    // column 2.
    const Case cases[] = {
        {"。", 20, 0, 0, 1},  {"、あ", 20, 0, 1, 1}, {"　あ", 20, 0, 1, 1},
        {"。）", 0, 1, 2, 1}, {"あ", 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        window.reset();
        Window().ShowTextLine(Characters(20) + Cp932(c.tail));
        // Draws exactly the 20 leading characters. The next 50 ms draw the first character of the
        // tail, and the checks on either side show which cell it took.
        Run(50 * 20);
        // The full-width space leaves no ink, so for that case only the final caret position can
        // be checked.
        const bool drawn = renderer->hasFonts() && std::string(c.tail) != "　あ";
        if (drawn) {
            EXPECT_FALSE(CellHasInk(c.markColumn, c.markRow));
        }
        Run(50);
        if (drawn) {
            EXPECT_TRUE(CellHasInk(c.markColumn, c.markRow));
        }
        // Long enough for what is left of the tail, one character at most; the column and row then
        // name the cell after the last character.
        Run(500);
        EXPECT_EQ(Window().AnimationColumn(), c.caretColumn);
        EXPECT_EQ(Window().AnimationRow(), c.caretRow);
    }
}

TEST_F(MessageDlgTest, TheCaretBlinksInTheCellAfterTheLastCharacter) {
    CMessageDlg& dlg = Window();
    dlg.ShowTextLine(Characters(80));
    Run(50 * 80);
    EXPECT_EQ(dlg.AnimationColumn(), 0);
    EXPECT_EQ(dlg.AnimationRow(), 4);  // just below the text area
    EXPECT_EQ(Pixel(116, 97), kSkin);
    desktop.picture();
    Run(500);
    EXPECT_EQ(Pixel(116, 97), kCaret);
    EXPECT_EQ(Pixel(129, 110), kCaret);
    EXPECT_EQ(Pixel(130, 97), kSkin);
    // Each blink shows the caret's cell alone, not the whole window.
    const platform::Point cell = dlg.clientToScreen({116, 97});
    const std::vector<platform::Rect> caretCell = {{cell.x, cell.y, 14, 14}};
    desktop.picture();
    EXPECT_EQ(desktop.composedAreas(), caretCell);
    Run(500);
    EXPECT_EQ(Pixel(116, 97), kSkin);
    desktop.picture();
    EXPECT_EQ(desktop.composedAreas(), caretCell);
    Run(500);
    EXPECT_EQ(Pixel(116, 97), kCaret);
}

TEST_F(MessageDlgTest, ACaretBelowTheWindowIsNotDrawnOverTheSkin) {
    CMessageDlg& dlg = Window();
    dlg.ShowTextLine(Characters(120));
    Run(50 * 120 + 500);
    // Row 6 would put the caret's top at 13 + 21 * 6 = 139, and its 14 rows would run past the
    // window's height of 141. Nothing of it is drawn, not even the two rows that would fit.
    EXPECT_EQ(dlg.AnimationRow(), 6);
    EXPECT_EQ(Pixel(116, 139), kSkin);
    EXPECT_EQ(Pixel(116, 140), kSkin);
}

TEST_F(MessageDlgTest, WithoutAnimationALineIsDrawnAtOnceAndAClickGoesOn) {
    LineList lines = ScriptList({"あいう", "□ＥＸＴ"});
    // Set before the segment starts, because its first line is drawn as soon as it is shown; the
    // interpreter is then ready with no time passed.
    Window().animateText = false;
    StartSegment(lines);
    EXPECT_TRUE(Window().Interpreter().AdvanceReady());
    Run(1);
    if (renderer->hasFonts()) {
        EXPECT_TRUE(CellHasInk(2, 0));
    }
    Click(200, 50);
    EXPECT_TRUE(SegmentEnded());
}

TEST_F(MessageDlgTest, TheDefaultNamesOfTheProtagonistBecomeThePlayers) {
    const std::string given = names.DefaultGivenName();
    const std::string surname = names.DefaultSurname();
    struct Case {
        std::string playerGiven;
        std::string playerSurname;
        std::string text;
        std::string shown;
    };
    const std::string mine = Cp932("太郎");
    // The two names are replaced independently: the third case changes only the surname, and in
    // the last the player kept both defaults, so the text comes back as it was.
    const Case cases[] = {
        {mine, surname, given + Cp932("と") + given, mine + Cp932("と") + mine},
        {given + mine, surname, given, given + mine},  // inserted once, never searched again
        {given, Cp932("山田"), surname + given, Cp932("山田") + given},
        {given, surname, surname + given, surname + given},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithPlayerNames(c.text, names, c.playerGiven, c.playerSurname), c.shown);
    }
    // A name is only found on character boundaries.
    const std::string straddling = "\x88" + given + given.substr(0, 1);
    // 0x88 is a lead byte in code page 932 and pairs with the name's first byte. The name's bytes
    // do occur at offset 1, but in the middle of a character, so the first three bytes must come
    // back unchanged.
    EXPECT_EQ(WithPlayerNames(straddling, names, mine, surname).substr(0, 3),
              straddling.substr(0, 3));
}

TEST_F(MessageDlgTest, TheGivenNameIsReplacedBeforeTheSurname) {
    // A name table whose default surname ends with the character the given name
    // starts with, so that both overlap in "小早川太郎".
    std::string text;
    for (int i = 0; i < NameTable::kNameCount; ++i)
        text += (i == NameTable::kProtagonist ? Cp932("川太郎") : names.Name(i)) + "\r\n";
    text += Cp932("小早川") + "\r\n" + Cp932("白石") + "\r\n";
    NameTable overlapping;
    std::string problem;
    ASSERT_TRUE(overlapping.LoadFromText(text, problem)) << problem;
    // Taking "川太郎" first leaves "小早", in which the surname no longer occurs. With the surname
    // replaced first the result would be "山田太郎".
    EXPECT_EQ(WithPlayerNames(Cp932("小早川太郎"), overlapping, Cp932("一郎"), Cp932("山田")),
              Cp932("小早一郎"));
}

TEST_F(MessageDlgTest, TheFirstExpressionWordOfTheListWins) {
    // The order of the word list decides, not the order in the line: "キス悲しい" gives 1 because "悲しい"
    // is listed ahead of "キス", though it comes later in the text. A line with no known word gives
    // column 0.
    const std::pair<const char*, int> cases[] = {
        {"通常", 0},       {"笑顔", 0},       {"怒り", 0},         {"悲しい", 1},
        {"はじらい", 2},   {"困り", 1},       {"驚き", 0},         {"真剣", 0},
        {"キス", 3},       {"Ｈ１", 2},       {"Ｈ２", 3},         {"Ｈ３", 3},
        {"悲しい笑顔", 0}, {"キス悲しい", 1}, {"困りはじらい", 2}, {"なし", 0},
    };
    for (const auto& [words, column] : cases) {
        EXPECT_EQ(ExpressionIndex(Cp932(std::string("［名前：") + words)), column) << words;
    }
}

TEST_F(MessageDlgTest, AFaceLineShowsTheSpeakersFaceWithItsExpression) {
    CMessageDlg& dlg = Window();
    dlg.SetActor(0, names.Name(NameTable::kProtagonist));
    dlg.SetActor(1, names.Name(2));
    // Strips are loaded for the names in the slots, so the actors have to be set first.
    dlg.LoadFaceStrips();
    EXPECT_TRUE(dlg.ShowFaceLine(Cp932("［") + names.Name(2) + Cp932("：はじらい")));
    Run(1);
    EXPECT_EQ(Pixel(30, 20), FaceColour(2, 2));

    // A new speaker takes the next free slot and gets a plate.
    EXPECT_TRUE(dlg.ShowFaceLine(Cp932("［") + names.Name(4) + Cp932("：悲しい")));
    EXPECT_EQ(dlg.Actor(2), names.Name(4));
    dlg.invalidate();
    Run(1);
    EXPECT_EQ(Pixel(30, 20), FaceColour(4, 1));
    // Plates stand 105 pixels apart: slot 1 is sampled at x 110 and slot 2 at 215. Slot 3 at 320
    // has no actor, so the skin shows there.
    EXPECT_EQ(Pixel(110, 115), PlateColour(2));
    EXPECT_EQ(Pixel(215, 115), PlateColour(4));
    EXPECT_EQ(Pixel(320, 115), kSkin);

    // A name that is not in the table is refused and the previous speaker's face stays.
    EXPECT_FALSE(dlg.ShowFaceLine(Cp932("［だれか：通常")));
    EXPECT_EQ(Pixel(30, 20), FaceColour(4, 1));
}

TEST_F(MessageDlgTest, AFifthCharacterFindsNoSlot) {
    CMessageDlg& dlg = Window();
    // The first request for a character takes the next free slot and a repeated one returns the
    // slot already held, so asking for 2 again uses up nothing. With four slots taken the fifth
    // character gets -1, and its face line is refused.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.ActorSlot(i), i);
    EXPECT_EQ(dlg.ActorSlot(2), 2);
    EXPECT_EQ(dlg.ActorSlot(4), -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.Actor(i), names.Name(i));
    EXPECT_FALSE(dlg.ShowFaceLine(Cp932("［") + names.Name(4) + Cp932("：通常")));
}

TEST_F(MessageDlgTest, ShowingReloadsTheStripsAndHidingHidesTheAnswerWindow) {
    CMessageDlg& dlg = Window();
    dlg.SetActor(0, names.Name(NameTable::kProtagonist));
    dlg.SetActor(1, names.Name(3));
    // No strips were loaded after SetActor, so the plate checked below can only come from the load
    // that show() does.
    dlg.hide();
    dlg.show();
    dlg.invalidate();
    Run(1);
    EXPECT_EQ(Pixel(110, 115), PlateColour(3));

    dlg.AnswerDlg().show();
    dlg.hide();
    EXPECT_FALSE(dlg.AnswerDlg().isVisible());
}

TEST_F(MessageDlgTest, APlayersOwnFaceFileReplacesTheProtagonistsStrip) {
    const std::vector<std::uint8_t> face = Picture(320, 102, [](int, int) { return kHomeFace; });
    const std::string protagonistLine =
        Cp932("［") + names.Name(NameTable::kProtagonist) + Cp932("：通常");
    CMessageDlg& dlg = Window();
    dlg.SetActor(0, names.Name(NameTable::kProtagonist));
    dlg.LoadFaceStrips();
    dlg.ShowFaceLine(protagonistLine);
    Run(1);
    EXPECT_EQ(Pixel(30, 20), FaceColour(13, 0));

    // The file is looked for when strips are loaded, so writing it has no effect until
    // LoadFaceStrips runs again. Its single colour makes the check independent of the face column.
    folder.write("data/face.bmp", std::string(face.begin(), face.end()));
    dlg.LoadFaceStrips();
    dlg.ShowFaceLine(protagonistLine);
    dlg.invalidate();
    Run(1);
    EXPECT_EQ(Pixel(30, 20), kHomeFace);
}

}  // namespace

// The player's comforts attached to the window, every option at its default until a
// test switches one on.
class MessageComfortsTest : public MessageDlgTest {
  protected:
    // The answer window needs the comforts as well, since showing it is what stops skipping. Call
    // this again after window.reset(), because a new window starts without them.
    CMessageDlg& Attached() {
        CMessageDlg& dlg = Window();
        dlg.SetComforts(&comforts);
        dlg.AnswerDlg().SetComforts(&comforts);
        return dlg;
    }
    // Lines are converted to code page 932, the form in which the window holds its text, so that
    // the lookup matches.
    void MarkRead(std::initializer_list<std::string_view> utf8Lines) {
        for (const std::string_view line : utf8Lines) comforts.readLines.MarkRead(Cp932(line));
    }
    void Key(platform::Key key, bool pressed = true) {
        desktop.queueKey(key, pressed);
        loop.runUntilIdle();
    }
    void Press(platform::Key key) {
        Key(key, true);
        Key(key, false);
    }

    PlayerComforts comforts;
};

TEST_F(MessageComfortsTest, AtTheDefaultsTextKeepsItsPaceAndReadLinesWaitEvenWithCtrlHeld) {
    LineList lines = ScriptList({"あいう", "えお", "□ＥＸＴ"});
    MarkRead({"あいう", "えお"});
    comforts.skipping = true;  // the toggle alone does nothing while skipping is not allowed
    Attached();
    Key(platform::Key::Ctrl);
    StartSegment(lines);
    Run(49);
    EXPECT_EQ(Window().AnimationColumn(), 0);
    Run(1);
    EXPECT_EQ(Window().AnimationColumn(), 1);
    Run(100);
    EXPECT_TRUE(Window().Interpreter().AdvanceReady());
    // A full minute shows that nothing goes on by itself at the defaults: neither the toggle, nor
    // the held key, nor an automatic advance.
    Run(60'000);
    EXPECT_EQ(Window().TextLine(), Cp932("あいう"));
}

TEST_F(MessageComfortsTest, ALineDrawnAtOnceHoldsFortyBytesToARow) {
    comforts.options.textSpeed = TextSpeed::Instant;
    // Twenty full-width characters fill the first row; the twenty-first starts the next.
    LineList lines = ScriptList({"あいうえおかきくけこさしすせそたちつてと",
                                 "あいうえおかきくけこさしすせそたちつてとな", "□ＥＸＴ"});
    Attached();
    StartSegment(lines);
    EXPECT_TRUE(CellHasInk(19, 0));
    EXPECT_FALSE(CellHasInk(0, 1));
    Window().activate();
    Press(platform::Key::Enter);
    EXPECT_TRUE(CellHasInk(19, 0));
    EXPECT_TRUE(CellHasInk(0, 1));
    EXPECT_FALSE(CellHasInk(1, 1));
}

TEST_F(MessageComfortsTest, TextSpeedsDrawAtTheirPaceAndEnterOrSpaceGoesOn) {
    struct Case {
        TextSpeed speed;
        platform::Millis drawnAfter;  // the three characters of the line
    };
    // Three characters in 150 ms are 50 ms each as written, and 30 ms make 10 ms each when fast.
    // Instant text is complete as soon as the segment starts.
    for (const Case c : {Case{TextSpeed::AsWritten, 150}, Case{TextSpeed::Fast, 30},
                         Case{TextSpeed::Instant, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.speed));
        window.reset();
        LineList lines = ScriptList({"あいう", "えお", "かき", "□ＥＸＴ"});
        comforts.options.textSpeed = c.speed;
        Attached();
        StartSegment(lines);
        Window().activate();
        if (c.drawnAfter > 0) {
            Run(c.drawnAfter - 1);
            EXPECT_FALSE(Window().Interpreter().AdvanceReady());
            Run(1);
        }
        EXPECT_TRUE(Window().Interpreter().AdvanceReady());
        Press(platform::Key::Enter);
        EXPECT_EQ(Window().TextLine(), Cp932("えお"));
        // The second line has only two characters, so the time of three is enough to complete it
        // before Space is pressed.
        Run(c.drawnAfter);
        Press(platform::Key::Space);
        EXPECT_EQ(Window().TextLine(), Cp932("かき"));
    }
}

TEST_F(MessageComfortsTest, SkippingPassesReadLinesAndStopsAtTheFirstUnreadOne) {
    for (const bool byCtrl : {false, true}) {
        SCOPED_TRACE(byCtrl ? "Ctrl held" : "the toggle");
        window.reset();
        // The first round leaves "かき" marked as read. Without this reset the Ctrl round would skip
        // past it as well.
        comforts = {};
        LineList lines = ScriptList({"あいう", "えお", "かき", "くけ", "□ＥＸＴ"});
        MarkRead({"あいう", "えお"});
        comforts.options.skipRead = true;
        comforts.skipping = !byCtrl;
        Attached();
        if (byCtrl) Key(platform::Key::Ctrl);
        StartSegment(lines);
        Run(10'000);
        EXPECT_EQ(Window().TextLine(), Cp932("かき"));
        // In the toggle round, reaching an unread line switches the toggle off. The line is then
        // marked as read itself, although it is still waiting for the player.
        EXPECT_FALSE(comforts.skipping);
        EXPECT_TRUE(comforts.readLines.IsRead(Cp932("かき")));
        EXPECT_FALSE(SegmentEnded());
        if (byCtrl) Key(platform::Key::Ctrl, false);
    }
}

TEST_F(MessageComfortsTest, SkippingStopsWhenAChoiceIsOffered) {
    LineList lines = ScriptList({"あいう", "□ＥＸＴ"});
    comforts.options.skipRead = true;
    comforts.skipping = true;
    Attached().AnswerDlg().show();
    EXPECT_FALSE(comforts.skipping);
}

TEST_F(MessageComfortsTest, AutoAdvanceGoesOnOnceTheLineHasStoodItsDelay) {
    LineList lines = ScriptList({"あいう", "えお", "□ＥＸＴ"});
    comforts.options.autoAdvance = true;
    comforts.options.autoDelay = 1000;
    Attached();
    StartSegment(lines);
    // Three characters take 150 ms to draw and the delay counts from the end of drawing, so 1149
    // ms is one short. The second line needs 100 + 1000.
    Run(150 + 999);
    EXPECT_EQ(Window().TextLine(), Cp932("あいう"));
    Run(1);
    EXPECT_EQ(Window().TextLine(), Cp932("えお"));
    Run(100 + 1000);
    EXPECT_TRUE(SegmentEnded());
}

TEST_F(MessageComfortsTest, TheBacklogListsTheDaysLinesInOrderWithTheirSpeakers) {
    // The player's face line carries the built-in name; the backlog uses the typed one.
    const std::string hero = names.Name(NameTable::kProtagonist);
    doc.playerGivenName = Cp932("はなこ");
    LineList lines = ScriptList({"あいう", "えお", "□ＥＸＴ"});
    lines.insert(lines.begin() + 2, Cp932("［") + hero + Cp932("：通常"));
    Attached();
    StartSegment(lines);
    Run(150);
    Click(200, 50);
    Run(100);
    const std::vector<BacklogEntry> expected = {
        {.speaker = "", .text = Cp932("あいう"), .voice = ""},
        {.speaker = Cp932("はなこ"), .text = Cp932("えお"), .voice = ""}};
    EXPECT_EQ(Window().Backlog().Entries(), expected);

    Window().activate();
    Press(platform::Key::PageUp);
    EXPECT_TRUE(Window().Backlog().isActive());
    EXPECT_EQ(Window().Backlog().Selected(), 1);
    Press(platform::Key::Escape);
    EXPECT_FALSE(Window().Backlog().isVisible());
    EXPECT_TRUE(Window().isActive());

    // The next day starts a new list.
    ++doc.dayIndex;
    Window().ShowTextLine(Cp932("かき"));
    ASSERT_EQ(Window().Backlog().Entries().size(), 1u);
    EXPECT_EQ(Window().Backlog().Entries()[0].text, Cp932("かき"));
}

TEST_F(MessageComfortsTest, TheScriptsVoiceClipsAreNotedAndPlayAgainFromTheBacklog) {
    std::vector<std::string> noted;
    VoiceNotingView noting(view, [&noted](const std::string& clip) { noted.push_back(clip); });
    // A clip that fails to open returns 0 and is not noted; one that opens returns 1 and is.
    view.voiceOpens = false;
    EXPECT_EQ(noting.PlayVoiceAndWait("YTVC0100", 2), 0);
    view.voiceOpens = true;
    EXPECT_EQ(noting.PlayVoiceAndWait("YTVC0101", 2), 1);
    EXPECT_EQ(noted, (std::vector<std::string>{"YTVC0101"}));

    Attached().Backlog().Add(doc.dayIndex, {.speaker = "", .text = Cp932("あ"), .voice = ""});
    Window().Backlog().Add(doc.dayIndex, {.speaker = "", .text = {}, .voice = "YTVC0101"});
    view.voicePlaying = 0;
    log.clear();
    // Opens on the newest entry, which has only a voice, so the first Enter plays it. Up moves to
    // the text entry, where Enter adds nothing to the log cleared above.
    Window().Backlog().Open();
    Press(platform::Key::Enter);
    Press(platform::Key::Up);
    Press(platform::Key::Enter);  // a line without a voice plays nothing
    EXPECT_EQ(log, (CallLog{"view.PlayVoice YTVC0101 1"}));
}

TEST_F(MessageComfortsTest, TheWheelUpOverTheWindowOpensTheBacklogWhichItScrolls) {
    Attached();
    // Thirty one-row lines; the window shows nineteen rows, so at most line 11 is on top.
    for (int i = 0; i < 30; ++i)
        Window().Backlog().Add(doc.dayIndex, {.speaker = "", .text = Cp932("あ"), .voice = ""});
    CBacklogWnd& backlog = Window().Backlog();
    const auto wheel = [&](platform::Window& over, bool up, int notches = 1) {
        for (int i = 0; i < notches; ++i)
            desktop.queueMouseWheel(up, over.clientToScreen({100, 100}));
        loop.runUntilIdle();
    };
    wheel(Window(), false);
    EXPECT_FALSE(backlog.isVisible());
    // The notch that opens the backlog does not scroll it as well: it still starts at 30 - 19 =
    // 11.
    wheel(Window(), true);
    ASSERT_TRUE(backlog.isActive());
    EXPECT_EQ(backlog.FirstShown(), 11);

    // A notch moves the view one row and the view is held between 0 and 11: three up give 8, five
    // down stop at 11 instead of 13, and twenty up stop at 0.
    wheel(backlog, true, 3);
    EXPECT_EQ(backlog.FirstShown(), 8);
    wheel(backlog, false, 5);
    EXPECT_EQ(backlog.FirstShown(), 11);  // the last line stays at the bottom
    wheel(backlog, true, 20);
    EXPECT_EQ(backlog.FirstShown(), 0);
    EXPECT_EQ(backlog.Selected(), 29);  // the view moved, not the selection
    // The selection moves from 29 to 28, out of sight while rows 0 to 18 are shown. The view moves
    // just far enough to make it the last of 19 rows: 10 + 18 = 28.
    Press(platform::Key::Up);
    EXPECT_EQ(backlog.Selected(), 28);
    EXPECT_EQ(backlog.FirstShown(), 10);  // the keys bring the selection back into sight
}

TEST_F(MessageComfortsTest, TheBacklogDrawsWholeRowsInFullCellsWithoutEmptyOnes) {
    if (!renderer->hasFonts()) GTEST_SKIP() << "no Japanese font";
    // The backlog draws with the desktop's renderer, as the desktop's own windows do.
    desktop.setTextRenderer(renderer);
    Attached();
    CBacklogWnd& backlog = Window().Backlog();
    // Thirty lines of one row, then ten of a full row with a closing mark pulled back
    // onto it: one row each too, without an empty one after it. The bar that starts
    // the short lines reaches the top of its cell, so a row cut short would show.
    std::string shortLine = Cp932("┃"), fullLine;
    for (int i = 0; i < 19; ++i) shortLine += Cp932("、");
    shortLine += Cp932("。");
    for (int i = 0; i < 30; ++i) fullLine += Cp932("、");
    fullLine += Cp932("。");
    for (int i = 0; i < 40; ++i)
        backlog.Add(doc.dayIndex,
                    {.speaker = "", .text = i < 30 ? shortLine : fullLine, .voice = ""});
    backlog.Open();
    EXPECT_EQ(backlog.FirstShown(), 40 - 19);  // nineteen rows, one per line
    Press(platform::Key::Home);
    EXPECT_EQ(backlog.FirstShown(), 0);
    backlog.update();
    const platform::Bitmap& shown = backlog.clientBitmap();
    const auto inkIn = [&](platform::Rect area) {
        int ink = 0;
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                ink += shown.pixel(x, y) != platform::widget_style::kFieldBackground;
        return ink;
    };
    constexpr int kMargin = 6, kRow = 16, kCell = CBacklogWnd::kRowText.cellHeight;
    // Every mark takes a whole cell: the 21st of a line that is not selected ends the
    // row 21 cells along.
    const platform::Rect lastCell{kMargin + 2 + 20 * kCell, kMargin + 2 * kRow, kCell, kRow};
    EXPECT_GT(inkIn(lastCell), 0);
    // Nineteen rows fill the window; the twentieth is not drawn cut in half.
    const int below = kMargin + 19 * kRow;
    EXPECT_GT(inkIn({0, below - kRow, CBacklogWnd::kClientSize.width, kRow}), 0);
    EXPECT_EQ(
        inkIn({0, below, CBacklogWnd::kClientSize.width, CBacklogWnd::kClientSize.height - below}),
        0);
    desktop.setTextRenderer(nullptr);
}

namespace {

// The whole game: the first meeting of the first day, its first line drawn.
TEST(MessageDlgInPlay, TheWheelUpOverTheWindowOpensTheBacklogOfTheDay) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    game.click("VIEW", {320, 240});
    ASSERT_TRUE(game.startSegment(0, platform::utf8ToCp932("再会")));
    game.advance(3000);
    CMessageDlg& message = game.view().Panels().Message();
    ASSERT_TRUE(message.isVisible());
    game.host().wheel(message.clientToScreen({200, 60}), false);
    EXPECT_FALSE(message.Backlog().isVisible());
    game.host().wheel(message.clientToScreen({200, 60}), true);
    EXPECT_TRUE(message.Backlog().isActive());
    ASSERT_FALSE(message.Backlog().Entries().empty());
    EXPECT_EQ(message.Backlog().Entries().back().text, message.TextLine());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/guide_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/gfx/text_renderer.h"
#include "script/script_fixtures.h"
#include "view/pict_view.h"

namespace {

// Where the text lines go: the title beside its plate, the paragraph lines 15 apart.
constexpr int kTextLeft = 16;
constexpr int kTitleLeft = 76;
constexpr int kTitleTop = 113;
constexpr int kTitleHeight = 18;
constexpr int kFirstLineTop = 143;
constexpr int kLineStep = 15;
constexpr int kLineHeight = 14;
constexpr int kLineWidth = 34 * 7;  // 34 bytes of 14-pixel cells

std::string Characters(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += Cp932(i % 2 ? "町" : "森");
    return text;
}

// The guide of the game booted over the demo data, with the object texts replaced by
// the test's own archive; the object pictures stay the demo's.
class GuideDlgTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const platform::TextRenderer probe;
        fontsInstalled = probe.hasFonts();
    }

    GuideDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        UseTexts({
            {"OBJTX000.sin", EntryText({"羽森町", "海と山の町。", "祭りが近い。"})},
            {"OBJTX001.sin", EntryText({"羽森駅"})},
            // 40 bytes: 34 on the first line, 6 on the next.
            {"OBJTX002.sin", EntryText({"喫茶"}) + Characters(20) + "\r\n" + EntryText({"短い。"})},
            {"OBJTX003.sin", EntryText({"高校", "一。", "二。", "三。", "四。"})},
        });
    }

    void UseTexts(const std::vector<ScenarioArchive::Entry>& entries) {
        std::vector<BindWriterEntry> written;
        for (const auto& entry : entries)
            written.push_back({entry.name, {entry.bytes.begin(), entry.bytes.end()}});
        const std::filesystem::path path = folder / "ObjTxt.bid";
        ASSERT_TRUE(WriteBindArchive(path, written, false));
        ASSERT_TRUE(game.app().archives.objTxtArchive.Open(path));
    }

    CGuideDlg& Guide() { return game.view().Panels().Guide(); }
    void Show(const std::string& name) {
        Guide().ShowObject(name);
        Guide().showWithoutActivation();
        game.advance(0);
    }

    // The face with the object's picture and the title plate and no text at all.
    void DrawTextlessFace(CSurface& face, const std::string& name) {
        const CBindFile& parts = game.app().archives.partsArchive;
        face.Create(286, 418);
        face.DrawArchiveImage(parts, "PART_OBJ", 0, 200);
        face.CopyRect(0, 0, 286, 200, face, 0, 200);
        face.DrawArchiveImage(game.app().archives.objCgArchive, name, 12, 10);
        face.CopyRect(16, 112, 50, 18, face, 0, 400);
    }

    // Shown pixels of the area that pass the test, given their place and colour.
    int Count(const platform::Rect& area,
              const std::function<bool(int, int, platform::Color)>& test) {
        int count = 0;
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                if (test(x, y, Guide().clientBitmap().pixel(x, y))) ++count;
        return count;
    }
    // Shown pixels of the area that differ from the textless face.
    int Ink(const CSurface& face, const platform::Rect& area) {
        return Count(area,
                     [&](int x, int y, platform::Color c) { return c != face.GetPixel(x, y); });
    }
    int Shown(const platform::Rect& area, platform::Color colour) {
        return Count(area, [&](int, int, platform::Color c) { return c == colour; });
    }
    // Ink in the guide's picture besides the title: everything but the title's band.
    int InkBesideTitle(const CSurface& face) {
        return Ink(face, {0, 0, 286, kTitleTop}) +
               Ink(face, {0, kTitleTop, kTitleLeft, kTitleHeight}) +
               Ink(face, {0, kTitleTop + kTitleHeight, 286, 200 - kTitleTop - kTitleHeight});
    }
    int TitleInk(const CSurface& face) {
        return Ink(face, {kTitleLeft, kTitleTop, 286 - kTitleLeft, kTitleHeight});
    }
    // Ink on paragraph line n (0 the first), which may run past the client area's end.
    int LineInk(const CSurface& face, int line) {
        const int top = kFirstLineTop + kLineStep * line;
        return Ink(face, {kTextLeft, top, kLineWidth, std::min(kLineHeight, 200 - top)});
    }

    static bool fontsInstalled;
    harness::GameHarness game;
    ScratchFolder folder;
};

bool GuideDlgTest::fontsInstalled = false;

TEST_F(GuideDlgTest, TheTextIsFoundByThePicturesNumberAndReadAsTitleAndParagraphs) {
    struct Case {
        const char* name;
        const char* title;
        std::vector<const char*> paragraphs;
    };
    const Case cases[] = {
        {"OBJCG000", "羽森町", {"海と山の町。", "祭りが近い。"}},
        {"OBJCG001", "羽森駅", {}},
        {"OBJCG003", "高校", {"一。", "二。", "三。"}},  // a fourth paragraph is ignored
        {"OBJCG004", "", {}},                            // no text in the archive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.name);
        EXPECT_EQ(Guide().ObjectName(), c.name);
        EXPECT_EQ(Guide().Title(), Cp932(c.title));
        std::vector<std::string> expected;
        for (const char* paragraph : c.paragraphs) expected.push_back(Cp932(paragraph));
        EXPECT_EQ(Guide().Paragraphs(), expected);
    }
}

TEST_F(GuideDlgTest, OnlyTheFirst512BytesOfTheTextAreRead) {
    // Two paragraphs of 250 bytes after the title, each line ended by CR LF: with a title
    // of 6 bytes the text ends on its 512th byte, with one of 20 bytes the second
    // paragraph crosses it and is not read.
    const std::string first = Characters(125);
    const std::string second = Characters(125);
    struct Case {
        int titleCharacters;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {{3, {first, second}}, {10, {first}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleCharacters);
        const std::string title = Characters(c.titleCharacters);
        UseTexts({{"OBJTX005.sin", title + "\r\n" + first + "\r\n" + second + "\r\n"}});
        Show("OBJCG005");
        EXPECT_EQ(Guide().Title(), title);
        EXPECT_EQ(Guide().Paragraphs(), c.paragraphs);
    }
}

TEST_F(GuideDlgTest, ANameTooShortForANumberHasNoText) {
    UseTexts({{"OBJTX00.sin", EntryText({"x"})}, {"OBJTX.sin", EntryText({"y"})}});
    for (const char* name : {"00", ""}) {
        SCOPED_TRACE(name);
        game.answerNextMessageBox(platform::MessageBoxAnswer::Ok);  // the missing picture
        Show(name);
        EXPECT_EQ(Guide().ObjectName(), name);
        EXPECT_EQ(Guide().Title(), "");
        EXPECT_TRUE(Guide().Paragraphs().empty());
    }
}

TEST_F(GuideDlgTest, ATitleAloneDrawsThePlateAndTheTitleAndNothingBelow) {
    CSurface face;
    DrawTextlessFace(face, "OBJCG001");
    Show("OBJCG001");
    EXPECT_EQ(InkBesideTitle(face), 0);
    if (fontsInstalled) {
        EXPECT_GT(TitleInk(face), 0);
        // The light red face is drawn last, over its dark and red edges.
        EXPECT_GT(Shown({kTitleLeft, kTitleTop, 286 - kTitleLeft, kTitleHeight},
                        platform::rgb(224, 64, 64)),
                  0);
    }
}

TEST_F(GuideDlgTest, TheTitleIsDrawnDarkThenRedThenLightRedAPixelApart) {
    if (!fontsInstalled) GTEST_SKIP() << "no fonts to draw the text with";
    Show("OBJCG001");
    // The same title drawn by a renderer of the test's own, stroke by stroke.
    platform::TextRenderer renderer;
    CSurface title({nullptr, &renderer});
    DrawTextlessFace(title, "OBJCG001");
    const std::string_view gothic = "\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E";
    const struct {
        int x;
        platform::Color colour;
    } strokes[] = {{78, platform::rgb(0, 0, 0)},
                   {76, platform::rgb(224, 0, 0)},
                   {77, platform::rgb(224, 64, 64)}};
    for (const auto& stroke : strokes)
        title.DrawWrappedText(stroke.x, kTitleTop, Guide().Title(), stroke.colour, kTitleHeight,
                              400, 1, 34, gothic);
    CSurface textless;
    DrawTextlessFace(textless, "OBJCG001");
    ASSERT_GT(TitleInk(textless), 0);
    EXPECT_EQ(Ink(title, {0, kTitleTop, 286, kTitleHeight}), 0);
}

TEST_F(GuideDlgTest, AWrappedParagraphPushesTheNextOneDownByALine) {
    CSurface face;
    DrawTextlessFace(face, "OBJCG002");
    Show("OBJCG002");
    if (!fontsInstalled) GTEST_SKIP() << "no fonts to draw the text with";
    EXPECT_GT(TitleInk(face), 0);
    EXPECT_GT(LineInk(face, 0), 0);
    EXPECT_GT(LineInk(face, 1), 0);  // the long paragraph's last three characters
    EXPECT_GT(LineInk(face, 2), 0);  // the short paragraph after it
    EXPECT_EQ(LineInk(face, 3), 0);
    EXPECT_EQ(Ink(face, {kTextLeft + 3 * 14, kFirstLineTop + kLineStep, kLineWidth - 3 * 14,
                         kLineHeight}),
              0);
}

TEST_F(GuideDlgTest, AFourthParagraphIsNotDrawn) {
    CSurface face;
    DrawTextlessFace(face, "OBJCG003");
    Show("OBJCG003");
    if (!fontsInstalled) GTEST_SKIP() << "no fonts to draw the text with";
    EXPECT_GT(LineInk(face, 2), 0);
    EXPECT_EQ(LineInk(face, 3), 0);
}

TEST_F(GuideDlgTest, ASecondObjectLeavesNothingOfTheFirst) {
    Show("OBJCG002");
    CSurface face;
    DrawTextlessFace(face, "OBJCG001");
    Show("OBJCG001");
    EXPECT_EQ(InkBesideTitle(face), 0);

    // An object without a text leaves no title either.
    DrawTextlessFace(face, "OBJCG004");
    Show("OBJCG004");
    EXPECT_EQ(Ink(face, {0, 0, 286, 200}), 0);
}

}  // namespace

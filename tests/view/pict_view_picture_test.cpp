// SPDX-License-Identifier: GPL-3.0-or-later
// The main view on a data set of its own, made here: a title, one background, and one
// event picture under the same name in two character archives, so a picture read
// from the wrong archive shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/game_harness.h"
#include "panels/message_dlg.h"
#include "platform/gfx/bmp_writer.h"
#include "resources/bind_writer.h"
#include "state/pict_doc.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

using platform::rgb;

constexpr platform::Color kTitleColour = rgb(30, 60, 90);
constexpr platform::Color kBackgroundColour = rgb(0, 160, 0);
constexpr platform::Color kFirstCharacterColour = rgb(220, 0, 0);  // YTCG0100 in CG01
constexpr platform::Color kTenthCharacterColour = rgb(0, 0, 220);  // YTCG0100 in CG10

std::vector<std::uint8_t> Picture(int width, int height, platform::Color colour) {
    platform::testing_bmp::BmpFormat format;
    format.width = width;
    format.height = -height;
    format.bitCount = 32;
    format.pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i)
        for (int shift : {0, 8, 16, 24}) format.pixels.push_back((colour >> shift) & 0xFF);
    return platform::testing_bmp::buildBmp(format);
}

std::filesystem::path MakeDataSet(const std::filesystem::path& data) {
    const auto bind = data / "BINDDATA";
    std::filesystem::create_directories(bind);
    for (int slot = 0; slot < 12; ++slot) {
        const std::string code = (slot < 10 ? "0" : "") + std::to_string(slot);
        std::vector<BindWriterEntry> entries;
        if (slot == 1)
            entries.push_back({"YTCG0100.KVC", Picture(640, 480, kFirstCharacterColour)});
        if (slot == 10)
            entries.push_back({"YTCG0100.KVC", Picture(640, 480, kTenthCharacterColour)});
        WriteBindArchive(bind / ("CG" + code + ".bid"), entries, false);
    }
    WriteBindArchive(bind / "BACK.bid",
                     {{"Title.KVC", Picture(640, 480, kTitleColour)},
                      {"BGRND003.KVC", Picture(640, 480, kBackgroundColour)}},
                     false);
    WriteBindArchive(bind / "Parts.bid", {{"PRO_ALLD.KVC", Picture(804, 1645, kTitleColour)}},
                     false);
    for (const char* name : {"ObjCG.bid", "ObjTxt.bid", "Seen.bid"})
        WriteBindArchive(bind / name, {}, false);
    return data;
}

class PictViewPictureTest : public ::testing::Test {
  protected:
    static harness::GameHarness::Options OwnData(const std::filesystem::path& folder) {
        harness::GameHarness::Options options;
        options.dataFolder = MakeDataSet(folder);
        return options;
    }
    PictViewPictureTest() : game(OwnData(data.path())) {
        EXPECT_TRUE(game.started()) << game.startError();
    }

    CPictView& View() { return game.view(); }
    platform::Color ScreenPixel() { return View().Screen().GetPixel(320, 240); }

    ScratchFolder data;
    harness::GameHarness game;
};

TEST_F(PictViewPictureTest, EventPicturesComeFromTheArchiveOfTheirCharacterSlot) {
    struct Case {
        const char* name;
        platform::Color shown;
    };
    const Case cases[] = {
        {"BGRND003", kBackgroundColour},
        {"YTCG1500", kBackgroundColour},      // no slot 15: the picture stays as it was
        {"YTCG0100", kFirstCharacterColour},  // slot 01, not 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View().ShowPicture(c.name);
        EXPECT_EQ(ScreenPixel(), c.shown);
    }
}

TEST_F(PictViewPictureTest, TheMessageWindowStepsAsideWhileThePictureChanges) {
    CMessageDlg& message = View().Panels().Message();
    message.show();
    ASSERT_TRUE(message.isActive());
    View().ShowPicture("BGRND003");
    // Hidden and shown again without activation: back, but no longer the active one.
    EXPECT_TRUE(message.isVisible());
    EXPECT_FALSE(message.isActive());
}

TEST_F(PictViewPictureTest, TheTitleClickAsksTheDayFlowToStart) {
    const int unhandledBefore = game.host().loop().unhandledMessages();
    game.click("VIEW", {320, 240});
    game.host().runUntilIdle();
    EXPECT_FALSE(View().TitleShown());
    // The day flow took its start message: the day began and its morning card waits.
    EXPECT_EQ(game.host().loop().unhandledMessages(), unhandledBefore);
    // The card comes once the morning picture has dissolved in.
    EXPECT_FALSE(View().Panels().Announce().isVisible());
    game.advance(2000);
    EXPECT_TRUE(View().Panels().Announce().isVisible());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu's slot panel and the autosave, played on the demo through saves kept in
// memory: what the panel shows and where, the overwrite question, loading, the save
// refused while the game does not wait, and the autosave at a day start and at exit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/drive/drive_snapshot.h"
#include "app/fake_play_saves.h"
#include "app/first_day_steps.h"
#include "app/pict_app.h"
#include "app/save_slots.h"
#include "app/save_slots_dlg.h"
#include "harness/game_harness.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "platform/ui/widgets/widget_style.h"
#include "resources/name_table.h"

namespace {

namespace fs = std::filesystem;
namespace ws = platform::widget_style;
using platform::HeadlessHost;
using platform::Key;

constexpr platform::Color kThumbnailInk = platform::rgb(200, 40, 40);
constexpr platform::Color kThumbnailCorner = platform::rgb(0, 160, 0);

// A save of day 2 (5月21日, a Wednesday) at its second meeting, with character 4.
SaveSummary DaySummary() {
    SaveSummary summary;
    summary.dayIndex = 2;
    summary.timeSlot = 2;
    summary.character = 4;
    summary.savedAt = 1'799'022'600;  // 2027-01-04T00:30:00Z
    summary.playSeconds = 3 * 3600 + 7 * 60 + 59;
    summary.resumesMidDay = true;
    summary.thumbnail = platform::Bitmap(160, 120, kThumbnailInk);
    summary.thumbnail.setPixel(0, 0, kThumbnailCorner);
    return summary;
}

TEST(SaveSlotsTest, FourteenSlotsNamedAsTheDriveAndThePanelCallThem) {
    const std::vector<SaveSlot> slots = SaveSlots("/saves");
    ASSERT_EQ(slots.size(), 14u);
    EXPECT_EQ(slots[0].key, "01");
    EXPECT_EQ(slots[0].path, fs::path("/saves/slot01.kva"));
    EXPECT_EQ(slots[11].key, "12");
    EXPECT_EQ(slots[11].path, fs::path("/saves/slot12.kva"));
    EXPECT_TRUE(slots[11].playerSaves);
    EXPECT_EQ(slots[12].path, QuickSlotPath("/saves"));
    EXPECT_EQ(slots[13].path, AutoSlotPath("/saves"));
    EXPECT_FALSE(slots[12].playerSaves);
    EXPECT_FALSE(slots[13].playerSaves);
    EXPECT_EQ(slots[13].key, "auto");
}

TEST(SaveSlotsTest, ASaveIsDescribedByTheGamesCalendarNamesAndTheLocalClock) {
    const char* previous = std::getenv("TZ");
    const std::string kept = previous ? previous : "";
    setenv("TZ", "JST-9", 1);  // a zone no time zone data is needed for
    tzset();
    const NameTable names;
    SaveSummary summary = DaySummary();
    SlotText text = DescribeSave(summary, names);
    EXPECT_EQ(text.gameTime, "5月21日（水） ２回目");
    EXPECT_EQ(text.company, platform::cp932ToUtf8(names.Name(4)) + "  3:07");
    EXPECT_EQ(text.savedAt, "2027/01/04 09:30");  // nine hours ahead of UTC
    // June, the morning, nobody.
    summary.dayIndex = 27;
    summary.timeSlot = 0;
    summary.character = -1;
    summary.playSeconds = 59;
    text = DescribeSave(summary, names);
    EXPECT_EQ(text.gameTime, "6月15日（日） 朝");
    EXPECT_EQ(text.company, "ひとり  0:00");
    if (previous)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class SlotPanelTest : public ::testing::Test {
  protected:
    SlotPanelTest() : game(Smallest()) {}
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.startError();
        game.app().SetPlaySaves(&saves);
        game.advance(1000);
    }
    static harness::GameHarness::Options Smallest() {
        harness::GameHarness::Options options;
        options.desktopSize = {800, 600};  // the smallest desktop the game runs on
        return options;
    }
    fs::path Slot(int index) { return SaveSlots(game.app().SlotCommands()->Folder())[index].path; }
    // The panel opened from the game menu, the steps run while it (and its boxes) wait.
    void Open(SlotPanelMode mode, std::vector<std::function<void(HeadlessHost&)>> steps) {
        for (auto& step : steps) game.host().whenWaiting(std::move(step));
        ASSERT_TRUE(game.key("Alt+G"));
        ASSERT_TRUE(game.key(mode == SlotPanelMode::Save ? "S" : "O"));
    }
    static CSaveSlotsDlg* Panel(HeadlessHost& h) {
        return dynamic_cast<CSaveSlotsDlg*>(h.desktop().modalWindow());
    }
    static platform::Color At(HeadlessHost& h, platform::Point client) {
        const platform::Point p = Panel(h)->clientToScreen(client);
        return h.picture().pixel(p.x, p.y);
    }

    FakePlaySaves saves;
    harness::GameHarness game;
};

TEST_F(SlotPanelTest, ThePanelShowsEachSlotsThumbnailAndTextInsideTheSmallestDesktop) {
    saves.stored[Slot(0)] = DaySummary();
    bool looked = false;
    Open(SlotPanelMode::Load,
         {[&](HeadlessHost& h) {
              CSaveSlotsDlg* panel = Panel(h);
              ASSERT_NE(panel, nullptr);
              looked = true;
              const platform::Rect frame = panel->frameRect();
              const platform::Rect desktop{0, 0, h.desktop().size().width,
                                           h.desktop().size().height};
              EXPECT_TRUE(desktop.contains({frame.x, frame.y}));
              EXPECT_TRUE(desktop.contains({frame.right() - 1, frame.bottom() - 1}));
              EXPECT_EQ(panel->Page(), 0);
              // The thumbnail, upright and whole, in its frame.
              const platform::Rect thumbnail = CSaveSlotsDlg::ThumbnailRect(0);
              EXPECT_EQ(At(h, {thumbnail.x, thumbnail.y}), kThumbnailCorner);
              EXPECT_EQ(At(h, {thumbnail.right() - 1, thumbnail.bottom() - 1}), kThumbnailInk);
              EXPECT_EQ(At(h, {thumbnail.x - 1, thumbnail.y - 1}), ws::kDarkShadow);
              // The empty slot: a plain field in the same frame.
              const platform::Rect empty = CSaveSlotsDlg::ThumbnailRect(1);
              EXPECT_EQ(At(h, {empty.x + 4, empty.y + 4}), ws::kFieldBackground);
              // The chosen slot stands on the selection's band, with its text in its ink.
              const platform::Rect cell = CSaveSlotsDlg::CellRect(0);
              EXPECT_EQ(At(h, {cell.x - 2, cell.y + 40}), ws::kSelection);
              EXPECT_EQ(At(h, {CSaveSlotsDlg::CellRect(1).x - 2, cell.y + 40}), ws::kFace);
              const auto inked = [&](const platform::Rect& band, platform::Color ink) {
                  for (int y = band.y; y < band.bottom(); ++y)
                      for (int x = band.x; x < band.right(); ++x)
                          if (At(h, {x, y}) == ink) return true;
                  return false;
              };
              const platform::Rect lines{cell.x, thumbnail.bottom() + 2, cell.width,
                                         cell.bottom() - thumbnail.bottom() - 2};
              EXPECT_TRUE(inked(lines, ws::kSelectedText));
              const platform::Rect emptyLines{CSaveSlotsDlg::CellRect(1).x, lines.y, cell.width,
                                              lines.height};
              EXPECT_FALSE(inked(emptyLines, ws::kText));
              // The second page holds the last slots, the quick slot and the autosave.
              h.pressKey(Key::PageDown);
          },
          [&](HeadlessHost& h) {
              EXPECT_EQ(Panel(h)->Page(), 1);
              EXPECT_EQ(Panel(h)->Selected(), 8);
              h.pressKey(Key::Escape);
          }});
    EXPECT_TRUE(looked);
    EXPECT_EQ(game.host().desktop().modalWindow(), nullptr);
    EXPECT_TRUE(saves.loaded.empty());
}

TEST_F(SlotPanelTest, SavingTakesAnEmptySlotAtOnceAndAsksBeforeOverwritingAFullOne) {
    first_day::StartDay(game);
    EXPECT_EQ(saves.saved,
              std::vector<fs::path>{AutoSlotPath(game.app().SlotCommands()->Folder())});
    EXPECT_TRUE(fs::is_directory(game.app().SlotCommands()->Folder()));
    saves.saved.clear();
    saves.stored[Slot(1)] = DaySummary();
    std::string question;
    Open(SlotPanelMode::Save,
         {[](HeadlessHost& h) {
              h.pressKey(Key::Right);  // slot 02, full
              h.pressKey(Key::Enter);
          },
          [&](HeadlessHost& h) {
              auto* box = dynamic_cast<platform::MessageBox*>(h.desktop().modalWindow());
              ASSERT_NE(box, nullptr);
              question = platform::cp932ToUtf8(box->text());
              box->choose(platform::MessageBoxAnswer::No);
          },
          [&](HeadlessHost& h) {
              // Still open, nothing saved; the next slot is empty and taken at once.
              ASSERT_NE(Panel(h), nullptr);
              EXPECT_TRUE(saves.saved.empty());
              h.pressKey(Key::Right);
              h.pressKey(Key::Enter);
          }});
    EXPECT_EQ(question, "スロット 02 のセーブに上書きしますか？");
    EXPECT_EQ(saves.saved, std::vector<fs::path>{Slot(2)});
    EXPECT_EQ(game.host().desktop().modalWindow(), nullptr);
    EXPECT_FALSE(game.view().FileBusy());

    // Yes overwrites; the quick slot and the autosave are never saved into.
    Open(SlotPanelMode::Save,
         {[](HeadlessHost& h) {
              h.pressKey(Key::Left);  // the autosave
              h.pressKey(Key::Left);  // the quick slot
              h.pressKey(Key::Enter);
              h.pressKey(Key::Left);    // slot 12
              h.pressKey(Key::Left);    // slot 11
              h.pressKey(Key::PageUp);  // slot 03
              h.pressKey(Key::Down);    // slot 07
              h.pressKey(Key::Up);      // slot 03
              h.pressKey(Key::Enter);
          },
          [](HeadlessHost& h) {
              auto* box = dynamic_cast<platform::MessageBox*>(h.desktop().modalWindow());
              ASSERT_NE(box, nullptr);
              box->choose(platform::MessageBoxAnswer::Yes);
          }});
    EXPECT_EQ(saves.saved, (std::vector<fs::path>{Slot(2), Slot(2)}));
}

TEST_F(SlotPanelTest, LoadingTakesAFullSlotAndAnEmptyOneDoesNothing) {
    saves.stored[Slot(13)] = DaySummary();  // the autosave
    Open(SlotPanelMode::Load,
         {[&](HeadlessHost& h) {
              h.pressKey(Key::Enter);  // slot 01, empty
              h.pressKey(Key::Left);   // the autosave
          },
          [&](HeadlessHost& h) {
              ASSERT_NE(Panel(h), nullptr);
              EXPECT_TRUE(saves.loaded.empty());
              EXPECT_EQ(Panel(h)->Selected(), 13);
              // A click chooses too: pressed and let go on the cell.
              const platform::Rect cell = CSaveSlotsDlg::CellRect(13);
              const platform::Point at = Panel(h)->clientToScreen({cell.x + 80, cell.y + 60});
              h.click(at);
          }});
    EXPECT_EQ(saves.loaded, std::vector<fs::path>{Slot(13)});
    EXPECT_FALSE(game.view().FileBusy());
}

TEST_F(SlotPanelTest, SavingWhileTheGameDoesNotWaitSaysWhyAndOpensNothing) {
    saves.canSave = false;
    ASSERT_TRUE(game.key("Alt+G"));
    ASSERT_TRUE(game.key("S"));
    EXPECT_NE(game.state().lastMessageBox.find("セーブできません"), std::string::npos);
    EXPECT_TRUE(saves.saved.empty());
    // Without saves attached the entries are greyed.
    game.app().SetPlaySaves(nullptr);
    for (const drive::MenuFields& menu : game.state().menus) {
        for (const drive::MenuItemFields& item : menu.items) {
            if (item.id == kSaveSlotsCommand || item.id == kLoadSlotsCommand) {
                EXPECT_FALSE(item.enabled) << item.text;
            }
        }
    }
}

TEST_F(SlotPanelTest, AFailingAutosaveIsToldOnceAndNeitherTheDayNorTheExitWaitsForIt) {
    const fs::path autosave = AutoSlotPath(game.app().SlotCommands()->Folder());
    saves.failSaves = true;
    testing::internal::CaptureStderr();
    first_day::StartDay(game);
    EXPECT_EQ(saves.saved, std::vector<fs::path>{autosave});
    EXPECT_TRUE(game.window("ANOUNCE")->visible);  // the morning card, as ever
    // At exit, after the offer to save the changed game.
    game.answerNextMessageBox(platform::MessageBoxAnswer::No);
    game.quit();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saves.saved, (std::vector<fs::path>{autosave, autosave}));
    const std::string line = "korva: cannot write the autosave";
    ASSERT_NE(told.find(line), std::string::npos) << told;
    EXPECT_EQ(told.find(line, told.find(line) + 1), std::string::npos) << told;
}

TEST_F(SlotPanelTest, LeavingFromTheTitleWritesNoAutosave) {
    game.quit();
    EXPECT_TRUE(saves.saved.empty());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A drive file uses the slot panel as a player does, through the game menu and keys,
// with saves kept in memory, and `state` lists the filled slots.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/drive/drive_runner.h"
#include "app/drive/game_drive_target.h"
#include "app/fake_play_saves.h"
#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/host/headless_host.h"
#include "support/forwarding_drive_target.h"
#include "support/scratch_folder.h"

namespace {

// The game as a drive target, with the saves attached once it has started.
class GameWithSaves final : public ForwardingDriveTarget {
  public:
    GameWithSaves(drive::GameDriveTarget& game, PlaySaves& saves)
        : ForwardingDriveTarget(game), saves_(saves) {}

    bool start(std::function<bool()> whileWaiting) override {
        if (!game_.start(std::move(whileWaiting))) return false;
        game_.session()->App().SetPlaySaves(&saves_);
        return true;
    }

  private:
    PlaySaves& saves_;
};

TEST(SlotDriveTest, ADriveFileSavesIntoSlotThreeThroughTheGameMenuAndLeavesTheLoadPanel) {
    ScratchFolder home;
    const char* previous = std::getenv("KORVA_HOME");
    const std::string kept = previous ? previous : "";
    setenv("KORVA_HOME", home.path().c_str(), 1);
    {
        FakePlaySaves saves;
        saves.next.dayIndex = 0;
        saves.next.timeSlot = 0;
        saves.next.character = -1;
        saves.next.savedAt = 1'799'022'600;
        platform::HeadlessHost host;
        std::ostringstream errors;
        drive::GameDriveTarget game(host,
                                    {.dataFolder = harness::DemoDataFolder(),
                                     .operands = {},
                                     .reporter = nullptr,
                                     .sound = GameSession::Sound::Virtual,
                                     .firstRun = FirstRun::DefaultNames,
                                     .startupLogo = false},
                                    errors);
        GameWithSaves target(game, saves);
        std::istringstream script(
            "advance 1000\n"
            "click VIEW 320 240\n"
            "advance 3000\n"
            "key Alt+G\n"
            "key S\n"
            "key Right\n"
            "key Right\n"
            "key Enter\n"
            "state\n"
            "key Alt+G\n"
            "key O\n"
            "key Escape\n"
            "state\n");
        std::ostringstream out;
        std::ostringstream refused;
        ASSERT_EQ(drive::DriveRunner(script, target, out, refused).run(), 0)
            << refused.str() << errors.str();
        std::istringstream lines(out.str());
        std::string saved;
        std::string afterLoad;
        std::getline(lines, saved);
        std::getline(lines, afterLoad);
        const std::string slots = R"("saves":[{"slot":"03","day":0,"timeSlot":0,"character":-1,)"
                                  R"("savedAt":"2027-01-04T00:30:00Z"},)"
                                  R"({"slot":"auto","day":0,"timeSlot":0,"character":-1,)"
                                  R"("savedAt":"2027-01-04T00:30:00Z"}]})";
        EXPECT_TRUE(saved.ends_with(slots)) << saved;
        EXPECT_TRUE(afterLoad.ends_with(slots)) << afterLoad;
        EXPECT_NE(afterLoad.find(R"("fileBusy":0)"), std::string::npos);
        EXPECT_TRUE(saves.loaded.empty());
        ASSERT_GE(saves.saved.size(), 2u);
        EXPECT_EQ(saves.saved[1].filename(), "slot03.kva");
    }
    if (previous)
        setenv("KORVA_HOME", kept.c_str(), 1);
    else
        unsetenv("KORVA_HOME");
}

}  // namespace

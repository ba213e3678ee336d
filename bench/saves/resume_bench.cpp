// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/drive/game_drive_target.h"
#include "app/play_saves.h"
#include "app/saves_anywhere.h"
#include "platform/host/headless_host.h"

namespace {

namespace fs = std::filesystem;

// Day 0 of the demo as tests/drive/day0.drive plays it, up to its evening card: the
// end of a day, the longest journal a save holds.
void PlayDayZeroToItsEvening(drive::GameDriveTarget& target) {
    std::ifstream drive(KORVA_DAY0_DRIVE);
    std::string line;
    while (std::getline(drive, line) && line.find("the evening card") == std::string::npos) {
        std::istringstream words(line);
        std::string command, window;
        int x = 0, y = 0;
        words >> command;
        if (command == "advance") {
            platform::Millis ms = 0;
            words >> ms;
            target.advance(ms);
        } else if (command == "click" && words >> window >> x >> y) {
            target.pointer(drive::PointerAction::Click, window, {x, y});
        }
    }
}

// A save made at the evening of day 0 and resumed: the .kva opened, its companion
// checked and the day's journal replayed to the evening.
void BM_ResumeTheEndOfADay(benchmark::State& state) {
    const fs::path home =
        fs::temp_directory_path() / ("korva-resume-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("KORVA_HOME", home.c_str(), 1);
    platform::HeadlessHost host;
    GameSession::Options options;
    options.dataFolder = KORVA_DEMO_DIR;
    options.firstRun = FirstRun::DefaultNames;
    options.startupLogo = false;
    {
        drive::GameDriveTarget target(host, options, std::cerr);
        if (!target.start([] { return false; })) {
            state.SkipWithError("the game did not start");
            return;
        }
        target.advance(1000);
        target.pointer(drive::PointerAction::Click, std::string("VIEW"), {320, 240});
        PlayDayZeroToItsEvening(target);
        CSavesAnywhere& saves = *target.session()->App().Saves();
        const fs::path slot = SlotPath(home / "saves", 0);
        fs::create_directories(slot.parent_path());
        if (!saves.Save(slot)) state.SkipWithError("the save was not written");
        for (auto _ : state) {
            if (!saves.Load(slot)) state.SkipWithError("the save did not load");
        }
        target.finish();
    }
    fs::remove_all(home);
}

}  // namespace

BENCHMARK(BM_ResumeTheEndOfADay)->Unit(benchmark::kMillisecond);

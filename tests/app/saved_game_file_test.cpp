// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-game file on disk: a save killed at any instant leaves the old save or the
// new one, whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "app/file_commands.h"
#include "state/saved_game.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A game with long day texts, so that a save takes long enough to be cut in its middle.
SavedGame GameOnDay(int day, char text) {
    SavedGame game;
    game.dayIndex = day;
    for (SavedGame::Character& character : game.characters) {
        character.affection = day * 5;
        for (std::string& dayText : character.dayTexts)
            dayText.assign(SavedGame::kLongestDayText / 8, text);
    }
    return game;
}

TEST(SavedGameFileTest, SaveKilledAtAnyInstantLeavesTheOldSaveOrTheNew) {
    ScratchFolder folder;
    const fs::path target = folder / "game.kva";
    const SavedGame games[] = {GameOnDay(3, 'a'), GameOnDay(4, 'b')};
    const std::string files[] = {games[0].Encode(), games[1].Encode()};
    ASSERT_TRUE(WriteSavedGameFile(target, games[0]));

    // The kills fall anywhere from before the save starts to a little after it ends.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(WriteSavedGameFile(target, games[0]));
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - started)
                             .count();
    std::mt19937 random(20240519);
    std::uniform_int_distribution<long> instant(0, oneSave * 3 / 2 + 500);

    for (int trial = 0; trial < 200; ++trial) {
        const std::string before = readBytes(target);
        const int old = before == files[0] ? 0 : 1;
        ASSERT_EQ(before, files[old]) << "trial " << trial;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(WriteSavedGameFile(target, games[1 - old]) ? 0 : 1);
        usleep(static_cast<useconds_t>(instant(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::optional<std::string> after = ReadSavedGameFile(target);
        ASSERT_TRUE(after) << "trial " << trial;
        ASSERT_TRUE(*after == files[0] || *after == files[1]) << "trial " << trial;
        SavedGame loaded;
        ASSERT_EQ(SavedGame::Decode(*after, loaded), SavedGame::Verdict::Ok);
    }
}

TEST(SavedGameFileTest, ReadingStopsPastTheLargestSave) {
    ScratchFolder folder;
    const std::string huge(SavedGame::kLongestFile + 4096, '\x97');
    const std::optional<std::string> read = ReadSavedGameFile(folder.write("huge.kva", huge));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), SavedGame::kLongestFile + 1);
    EXPECT_FALSE(ReadSavedGameFile(folder / "missing.kva"));
    EXPECT_FALSE(ReadSavedGameFile(folder.path()));
}

}  // namespace

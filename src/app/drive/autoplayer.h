// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/drive/autoplay_day_notes.h"
#include "app/drive/autoplay_noise.h"
#include "app/drive/autoplay_offers.h"
#include "app/drive/drive_command.h"
#include "app/game_session.h"
#include "platform/core/geometry.h"

class CPictDoc;
class GameQuery;

namespace platform {
class HeadlessHost;
}

namespace drive {

class GameDriveTarget;

// Watches a play from outside (route coverage): told once the game is up and once the
// play is over, before the game closes.
class PlayWatcher {
  public:
    virtual ~PlayWatcher() = default;
    virtual void GameStarted(GameSession& session) = 0;
    virtual void PlayEnded(GameSession& session) = 0;
};

// Plays the game as a person would, on a target that runs the whole game: whenever the
// game waits for the player, one of the things the visible panels offer is picked at
// random and clicked through the desktop's input path. The picks come from
// std::mt19937 seeded with the seed (the next number modulo the number of offers, in
// a fixed order of panels), so a seed is one path through the scenario on every
// machine.
//
// One line per day played goes to `output`, then one JSON line about the ending. The
// play stops with a fault, written to `errors` with where it happened, when the game
// stalls, a state invariant breaks, a day never ends, a message box comes up, or the
// memory the process holds grew by more than a tenth from the end of day 12 to the end
// of the day before the last (leaks that a long play piles up).
//
// With save trials, each moment the game waits is tried with a chance of one in
// kTrialOdds until the trials are done, and each choice with a chance of one in
// kRollbackOdds for the rollback trials. The
// trials draw from their own generator (seeded with the seed), and the play goes on
// from the moment they came back to.
//
// With noise, random clicks, drags and keys anywhere on the desktop are mixed in
// between the choices, through the same input path, as a restless player would; the
// boxes and dialogs of the file commands they open are answered or backed out of.
class Autoplayer {
  public:
    static constexpr int kFaultStatus = 3;
    // Nothing offered to the player for this long is a stall.
    static constexpr platform::Millis kStallTime = 60000;
    // A day that asks more of the player than this never ends.
    static constexpr int kChoicesPerDay = 3000;
    // The resident memory after the day before the last may exceed that after this day
    // by this many percent. The days before it show panels and dialogs for the first
    // time, each of which takes its pixels then.
    static constexpr int kMemoryBaseDay = 12;
    static constexpr long kMemoryGrowthPercent = 10;
    static constexpr int kTrialOdds = 20;
    static constexpr int kRollbackOdds = 4;  // at a choice
    static constexpr int kTrialSteps = 3;    // choices played between the save and the load
    static constexpr platform::Millis kTrialStepTime = 1000;

    struct Options {
        std::uint32_t seed = 0;
        int days = 28;                                    // stop after this many days
        std::optional<std::filesystem::path> shotFolder;  // a picture at each new scene
        long long noise = 0;  // random desktop events mixed in over the days played
        // Quick saves tried at this many moments the game waits, drawn at random (below).
        int saveTrials = 0;
        // Ways back tried at this many choices, drawn the same way (below).
        int rollbackTrials = 0;
        PlayWatcher* watcher = nullptr;
    };

    Autoplayer(GameDriveTarget& target, Options options, std::ostream& output,
               std::ostream& errors);

    // Boots the game; false (with the reason written) when it could not start or a
    // message box came up on the way.
    bool start();
    // Plays from the title until the game ends, the days are played or a fault; 0 or
    // kFaultStatus.
    int play();
    // Closes the game, declining to save the play.
    int finish();
    // start(), play(), then finish().
    int run();

  private:
    // The next choice: after the noise due before it, what the panels then offer.
    std::vector<Offer> offersAfterNoise(std::vector<Offer> offered);
    void click(const Offer& offer);
    // A box or dialog waits: answers those of the file commands; a fault for others.
    bool whileWaiting();
    void noteClick(const Offer& offer);
    // A save trial, now and then, where the game waits: the picture and the state are
    // taken, F5 saves, a few choices play on, F9 loads, and the picture and the state
    // must be those taken. A fault when they are not.
    void maybeTrySave();
    bool trySave();
    // A rollback trial at a choice: F5 keeps the moment, one choice is taken and Ctrl+Z
    // must bring the moment back; another choice then must lead where it leads from
    // the quick save (F9) without the way back.
    void maybeTryRollback(const std::vector<Offer>& offered);
    bool tryRollback(const std::vector<Offer>& choices);
    // What the trials compare: the state and the picture; a fault naming the trial
    // when they differ.
    bool sameMoment(const std::string& trial, const std::string& state,
                    const platform::Bitmap& picture);
    // A few choices drawn from a generator seeded with `seed`, the same each time.
    void playOn(std::uint32_t seed);
    // Reads the state after each step: invariants, the day's notes, the day changes.
    // False once the play must stop.
    bool observe();
    bool checkInvariants();
    void beginDay();
    void endDay();
    void saveShotIfNewScene();
    // A picture of each slide and caption of the ending as the slideshow shows them.
    void saveEndingShots();
    void saveShot(const std::string& scene);
    bool fault(const std::string& what);
    std::string where() const;
    std::string endingJson() const;

    const GameQuery& game() const;
    CPictDoc& document() const;

    GameDriveTarget& target_;
    Options options_;
    std::ostream& output_;
    std::ostream& errors_;
    std::mt19937 random_;

    bool failed_ = false;
    bool ended_ = false;
    bool lastEveningConfirmed_ = false;
    int daysPlayed_ = 0;
    int day_ = -1;
    int choicesToday_ = 0;
    std::string lastChoice_ = "none yet";
    AutoplayNoise noise_;
    std::string shownScene_;
    int shots_ = 0;
    bool pagerWasShown_ = false;
    long long choicesOfDaysPlayed_ = 0;
    // Resident memory in KiB at the end of the base day and of the day before the last;
    // 0 while unmeasured.
    long memoryAfterBaseDay_ = 0;
    long memoryBeforeLastDay_ = 0;

    // What the day brought, for its line.
    DayNotes notes_;
    // Draws the save trials' moments and choices, apart from the play's own draws.
    std::mt19937 trialRandom_;
    int trialsDone_ = 0;
    int rollbacksDone_ = 0;
};

// `korva --headless --autoplay SEED`: boots the game on the host with a fresh home of
// its own (so nothing of the player's is read or written and a seed always starts from
// the same place), plays, and answers the exit status: 0 when the game or the days
// asked for were played, Autoplayer::kFaultStatus after a fault, 1 when the game
// cannot start, 2 when the shots cannot be stored.
int RunAutoplay(platform::HeadlessHost& host, GameSession::Options game,
                Autoplayer::Options options);
// The same, with the day lines and the ending's line going to output and the faults
// to errors.
int RunAutoplay(platform::HeadlessHost& host, GameSession::Options game,
                Autoplayer::Options options, std::ostream& output, std::ostream& errors);

}  // namespace drive

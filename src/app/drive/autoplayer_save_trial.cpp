// SPDX-License-Identifier: GPL-3.0-or-later
// The autoplayer's save trials: quick save, play on, quick load, and the moment saved
// must come back whole.
#include "app/drive/autoplayer.h"
#include "app/drive/drive_snapshot.h"
#include "app/drive/game_drive_target.h"
#include "app/saves_anywhere.h"
#include "platform/host/headless_host.h"

namespace drive {
namespace {

// Where two texts part, with a little of each around it.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The cut starts up to 60 bytes before the first difference: a difference at 100 shows bytes
    // 40 to 159 of each text, one at 30 shows bytes 0 to 119. When one text is the start of the
    // other, `at` stops at the shorter one's end, so `from` never passes either end and substr
    // cannot throw.
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "saved ..." + a.substr(from, 120) + "... loaded ..." + b.substr(from, 120) + "...";
}

// The state of a moment of play: what `state` prints, but the saves on disk, which a
// save adds to.
std::string MomentJson(DriveSnapshot state) {
    state.saves.clear();
    return snapshotJson(state);
}

}  // namespace

void Autoplayer::maybeTrySave() {
    if (trialsDone_ >= options_.saveTrials) return;
    // Drawn before asking whether a save is possible: a moment that cannot be saved uses up a draw
    // but not a trial.
    if (trialRandom_() % kTrialOdds != 0) return;
    const CSavesAnywhere* saves = target_.session()->App().Saves();
    if (!saves || !saves->CanSaveNow()) return;
    ++trialsDone_;
    // The result can be dropped: a failure has set failed_ through fault(), which play() checks
    // before it goes on.
    trySave();
}

bool Autoplayer::sameMoment(const std::string& trial, const std::string& state,
                            const platform::Bitmap& picture) {
    const std::string now = MomentJson(target_.snapshot());
    // The state goes first, as its fault can quote where the texts part; the picture can only be
    // told equal or not.
    if (now != state)
        return fault(trial + ": the state is not the one kept: " + FirstDifference(state, now));
    if (!(target_.host().picture() == picture))
        return fault(trial + ": the picture is not the one kept");
    return true;
}

void Autoplayer::playOn(std::uint32_t seed) {
    // A generator of its own makes the picks depend on the seed and the offers alone, however many
    // draws were made elsewhere.
    std::mt19937 steps(seed);
    for (int step = 0; step < kTrialSteps && target_.running(); ++step) {
        target_.advance(kTrialStepTime);
        // A step with nothing offered passes without a click and without a draw.
        const std::vector<Offer> offered = OffersNow(target_);
        if (!offered.empty()) click(offered[steps() % offered.size()]);
    }
}

bool Autoplayer::trySave() {
    const std::string trial = "save trial " + std::to_string(trialsDone_);
    const std::string saved = MomentJson(target_.snapshot());
    const platform::Bitmap picture = target_.host().picture();
    target_.key(KeyChord{platform::Key::F5});
    playOn(trialRandom_());
    // Tested before F9, as a game that has closed can no longer load.
    if (!target_.running()) return fault("the game ended during the " + trial);
    target_.key(KeyChord{platform::Key::F9});
    return sameMoment(trial + ", after the quick load", saved, picture);
}

void Autoplayer::maybeTryRollback(const std::vector<Offer>& offered) {
    if (rollbacksDone_ >= options_.rollbackTrials) return;
    std::vector<Offer> choices;
    for (const Offer& offer : offered)
        if (offer.choice >= 0 || std::string_view(offer.section) == "TICKET")
            choices.push_back(offer);
    // Without a choice the test stops before the draw, so such moments leave the trial generator
    // as it was.
    if (choices.empty() || trialRandom_() % kRollbackOdds != 0) return;
    const CSavesAnywhere* saves = target_.session()->App().Saves();
    if (!saves || !saves->CanSaveNow()) return;
    ++rollbacksDone_;
    tryRollback(choices);
}

bool Autoplayer::tryRollback(const std::vector<Offer>& choices) {
    const std::string trial = "rollback trial " + std::to_string(rollbacksDone_);
    const std::string offered = MomentJson(target_.snapshot());
    const platform::Bitmap picture = target_.host().picture();
    target_.key(KeyChord{platform::Key::F5});
    const std::size_t first = trialRandom_() % choices.size();
    click(choices[first]);
    target_.advance(kTrialStepTime);
    target_.key(KeyChord{platform::keyForAscii('Z'), platform::kCtrlKey});
    if (!sameMoment(trial + ", back at the choice", offered, picture)) return false;
    // A single choice has no other, and the modulo by size - 1 below would divide by zero. With
    // three choices and first = 2, the offset is 1 or 2, which wraps to index 0 or 1, never back
    // to 2.
    if (choices.size() < 2) return true;
    // Another choice, and the same play on from it, with and without the way back.
    const Offer& other =
        choices[(first + 1 + trialRandom_() % (choices.size() - 1)) % choices.size()];
    // Drawn once and used for both runs, so that they differ only in how they came back: by Ctrl+Z
    // before the first, by F9 before the second.
    const std::uint32_t seed = trialRandom_();
    click(other);
    playOn(seed);
    if (!target_.running()) return fault("the game ended during the " + trial);
    const std::string chosen = MomentJson(target_.snapshot());
    const platform::Bitmap chosenPicture = target_.host().picture();
    // Loads what the F5 at the start of this trial saved, the same moment Ctrl+Z came back to.
    target_.key(KeyChord{platform::Key::F9});
    click(other);
    playOn(seed);
    return sameMoment(trial + ", the other choice played without going back", chosen,
                      chosenPicture);
}

}  // namespace drive

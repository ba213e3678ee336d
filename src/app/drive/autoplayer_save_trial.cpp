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
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "saved ..." + a.substr(from, 120) + "... loaded ..." + b.substr(from, 120) + "...";
}

}  // namespace

void Autoplayer::maybeTrySave() {
    if (trialsDone_ >= options_.saveTrials) return;
    if (trialRandom_() % kTrialOdds != 0) return;
    const CSavesAnywhere* saves = target_.session()->App().Saves();
    if (!saves || !saves->CanSaveNow()) return;
    ++trialsDone_;
    trySave();
}

bool Autoplayer::trySave() {
    const std::string saved = snapshotJson(target_.snapshot());
    const platform::Bitmap picture = target_.host().picture();
    target_.key(KeyChord{platform::Key::F5});
    for (int step = 0; step < kTrialSteps && target_.running(); ++step) {
        target_.advance(kTrialStepTime);
        const std::vector<Offer> offered = offers();
        if (!offered.empty()) click(offered[trialRandom_() % offered.size()]);
    }
    if (!target_.running()) return fault("the game ended during a save trial");
    target_.key(KeyChord{platform::Key::F9});
    const std::string loaded = snapshotJson(target_.snapshot());
    if (loaded != saved)
        return fault("save trial " + std::to_string(trialsDone_) + ": the quick load's state is not the saved one: " +
                     FirstDifference(saved, loaded));
    if (!(target_.host().picture() == picture))
        return fault("save trial " + std::to_string(trialsDone_) +
                     ": the quick load's picture is not the saved one");
    return true;
}

}  // namespace drive

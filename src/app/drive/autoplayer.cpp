// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/autoplayer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/drive/game_drive_target.h"
#include "app/drive/json_writer.h"
#include "app/drive/panel_names.h"
#include "app/drive/temporary_folder.h"
#include "app/pict_app.h"
#include "app/play_saves.h"
#include "platform/host/headless_host.h"
#include "platform/text/cp932.h"
#include "platform/ui/widgets/file_dialog.h"
#include "platform/ui/widgets/message_box.h"
#include "state/calendar.h"
#include "state/pict_doc.h"
#include "view/game_query.h"
#include "view/panel_placement.h"
#include "view/panel_set.h"
#include "view/pict_view.h"

#if defined(__SANITIZE_ADDRESS__)
#define KORVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KORVA_ADDRESS_SANITIZER
// AddressSanitizer keeps freed blocks in a quarantine, 256 MB by default, counted in the
// resident memory until it is full: a small one lets the memory check of a long play
// see the program's own growth. ASAN_OPTIONS can still set it.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif

namespace drive {
namespace {

// Each step lets this much time pass first, so a panel just shown has painted before
// it is pressed and a text line draws on.
constexpr platform::Millis kStep = 100;
// After the last evening the ending gets this long to show before the play stops.
constexpr platform::Millis kEndingTime = 2000;

constexpr int kLastDay = kDayCount - 1;
constexpr int kLastPhase = static_cast<int>(kLastDayPhase);
constexpr int kLastTimeSlot = 3;

// The process's resident memory in KiB, 0 where /proc cannot tell.
long ResidentKib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A box's text on the report's one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A picture name as part of a file name.
std::string FileNamePart(const std::string& name) {
    std::string part;
    for (const char c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        part += plain ? c : '_';
    }
    return part.empty() ? "picture" : part;
}

}  // namespace

Autoplayer::Autoplayer(GameDriveTarget& target, Options options, std::ostream& output,
                       std::ostream& errors)
    : target_(target),
      options_(std::move(options)),
      output_(output),
      errors_(errors),
      random_(options_.seed),
      noise_(target, random_, options_.noise, lastChoice_),
      trialRandom_(options_.seed) {}

const GameQuery& Autoplayer::game() const {
    return target_.session()->View();
}

CPictDoc& Autoplayer::document() const {
    return target_.session()->App().Document();
}

bool Autoplayer::start() {
    const bool started = target_.start([this] { return whileWaiting(); });
    return started && !failed_;
}

bool Autoplayer::whileWaiting() {
    // The noise's file commands open boxes and dialogs; nothing else in play opens one
    // unless something went wrong.
    platform::Window* modal = target_.session() && options_.noise > 0 && game().FileBusy()
                                  ? game().PictureWindow().desktop().modalWindow()
                                  : nullptr;
    if (dynamic_cast<platform::FileDialog*>(modal)) {
        // Opening a game would start another day, and a save is not this play's to keep.
        noise_.Key({platform::Key::Escape});
        return true;
    }
    if (const auto* box = dynamic_cast<platform::MessageBox*>(modal);
        box && box->buttons() != platform::MessageBoxButtons::Ok) {
        // The offer to save (or to replace a file): yes leads to the save dialog; no is
        // never given where cancel is offered, as the new game would go on.
        const bool yes = random_() % 2 == 0;
        const bool canCancel = box->buttons() == platform::MessageBoxButtons::YesNoCancel;
        target_.answerMessageBox(yes         ? platform::MessageBoxAnswer::Yes
                                 : canCancel ? platform::MessageBoxAnswer::Cancel
                                             : platform::MessageBoxAnswer::No);
        return true;
    }
    const std::string text = OneLine(target_.snapshot().lastMessageBox);
    fault(text.empty() ? "a dialog came up" : "a message box came up: \"" + text + "\"");
    return false;  // it backs out as Esc would, and the play stops
}

int Autoplayer::run() {
    int status = 1;  // the game could not start
    if (start()) {
        if (options_.watcher) options_.watcher->GameStarted(*target_.session());
        status = play();
        if (options_.watcher && target_.session()) options_.watcher->PlayEnded(*target_.session());
    } else if (failed_) {
        status = kFaultStatus;
    }
    const int closed = finish();
    return status != 0 ? status : closed;
}

int Autoplayer::finish() {
    // The play is thrown away with its private home: closing declines to save it.
    if (target_.session()) target_.answerMessageBox(platform::MessageBoxAnswer::No);
    return target_.finish();
}

int Autoplayer::play() {
    platform::Millis idle = 0;
    while (observe()) {
        target_.advance(kStep);
        if (!observe()) break;
        std::vector<Offer> offered = OffersNow(target_);
        if (offered.empty()) {
            idle += kStep;
            if (idle >= kStallTime) {
                fault("the game stalled: nothing waited for the player for " +
                      std::to_string(kStallTime / 1000) + " s");
            }
            continue;
        }
        idle = 0;
        if (++choicesToday_ > kChoicesPerDay) {
            fault("the day never ends: it asked more than " + std::to_string(kChoicesPerDay) +
                  " choices of the player");
            continue;
        }
        saveShotIfNewScene();
        maybeTrySave();
        maybeTryRollback(offered);
        if (failed_) break;
        offered = offersAfterNoise(std::move(offered));
        if (!offered.empty()) click(offered[random_() % offered.size()]);
    }
    // What the estimate of the days' choices left over goes in while the ending shows.
    while (!failed_ && noise_.Left() > 0 && target_.running()) noise_.Event();
    if (!failed_ && target_.running()) checkInvariants();
    if (!failed_ && memoryAfterBaseDay_ > 0 && memoryBeforeLastDay_ > 0 &&
        memoryBeforeLastDay_ * 100 > memoryAfterBaseDay_ * (100 + kMemoryGrowthPercent)) {
        fault("the memory grew from " + std::to_string(memoryAfterBaseDay_) + " KiB after day " +
              std::to_string(kMemoryBaseDay) + " to " + std::to_string(memoryBeforeLastDay_) +
              " KiB after day " + std::to_string(kLastDay - 1) + ", more than " +
              std::to_string(kMemoryGrowthPercent) + " %");
    }
    if (failed_) return kFaultStatus;
    output_ << endingJson() << std::endl;
    return 0;
}

std::vector<Offer> Autoplayer::offersAfterNoise(std::vector<Offer> offered) {
    const long long burst = noise_.Burst(options_.days, daysPlayed_, choicesOfDaysPlayed_);
    if (burst == 0) return offered;
    for (long long i = 0; i < burst && !failed_ && target_.running(); ++i) noise_.Event();
    // The noise may have made a choice itself, ended the day or the game.
    if (!observe()) return {};
    return OffersNow(target_);
}

void Autoplayer::click(const Offer& offer) {
    noteClick(offer);
    lastChoice_ = std::string(offer.what);
    if (offer.choice >= 0) lastChoice_ += " " + std::to_string(offer.choice);
    lastChoice_ += " on the " + std::string(PanelNameOf(offer.section));
    target_.pointer(PointerAction::Click, std::string(offer.section), offer.at);
}

void Autoplayer::noteClick(const Offer& offer) {
    const CPictDoc& doc = document();
    const std::string_view section = offer.section;
    if (section == "TWOSHOT" && offer.at == kGoButton) {
        notes_.meetings.push_back(doc.currentCharacter);
    } else if (section == "TOPIC") {
        notes_.topics.push_back(offer.choice);
    } else if (section == "ANOUNCE" && doc.dayIndex == kLastDay &&
               doc.Phase() == DayPhase::ScanLater) {
        lastEveningConfirmed_ = true;
    }
}

bool Autoplayer::observe() {
    if (failed_ || ended_) return false;
    if (!target_.running()) return fault("the game closed by itself");
    if (!checkInvariants()) return false;
    const GameQuery& g = game();
    const CPictDoc& doc = document();
    if (g.TitleShown()) return true;
    if (day_ < 0) beginDay();
    if (doc.dayIndex != day_) {
        if (doc.dayIndex != day_ + 1)
            return fault("the day went from " + std::to_string(day_) + " to " +
                         std::to_string(doc.dayIndex) + ": a day ended twice, or none did");
        endDay();
        if (daysPlayed_ >= options_.days) {
            ended_ = true;
            return false;
        }
        beginDay();
    }
    if (doc.Phase() == DayPhase::SameDay && notes_.sameDay < 0)
        notes_.sameDay = doc.currentCharacter;
    const bool pagerShown = g.Panels().Made() && g.Panels().Pager().isVisible();
    if (pagerShown && !pagerWasShown_) notes_.doorbells.push_back(doc.currentCharacter);
    pagerWasShown_ = pagerShown;

    const bool announceShown = g.Panels().Made() && g.Panels().Announce().isVisible();
    if (g.EndingShown() || (lastEveningConfirmed_ && !announceShown)) {
        if (options_.shotFolder) {
            saveEndingShots();
        } else {
            target_.advance(kEndingTime);
            saveShotIfNewScene();
        }
        endDay();
        ended_ = true;
        return false;
    }
    return true;
}

bool Autoplayer::checkInvariants() {
    const CPictDoc& doc = document();
    const auto outside = [&](const char* name, int value, int low, int high) {
        return fault(std::string(name) + " " + std::to_string(value) + " is outside " +
                     std::to_string(low) + ".." + std::to_string(high));
    };
    const int phase = static_cast<int>(doc.Phase());
    if (phase < 0 || phase > kLastPhase) return outside("phase", phase, 0, kLastPhase);
    if (doc.currentCharacter < -1 || doc.currentCharacter > kCharacterCount)
        return outside("currentCharacter", doc.currentCharacter, -1, kCharacterCount);
    if (doc.TimeSlot() < 0 || doc.TimeSlot() > kLastTimeSlot)
        return outside("timeSlot", doc.TimeSlot(), 0, kLastTimeSlot);
    if (doc.dayIndex < 0 || doc.dayIndex > kLastDay)
        return outside("dayIndex", doc.dayIndex, 0, kLastDay);
    return true;
}

void Autoplayer::beginDay() {
    const CPictDoc& doc = document();
    day_ = doc.dayIndex;
    choicesToday_ = 0;
    notes_ = DayNotes::Begin(doc);
}

void Autoplayer::endDay() {
    output_ << notes_.Line(day_, document()) << std::endl;
    ++daysPlayed_;
    choicesOfDaysPlayed_ += choicesToday_;
    // The first days fill the caches and show panels for the first time, and the last
    // day is left out: its evening brings the ending's pictures, paid once.
    if (day_ == kMemoryBaseDay) memoryAfterBaseDay_ = ResidentKib();
    if (day_ == kLastDay - 1) memoryBeforeLastDay_ = ResidentKib();
}

void Autoplayer::saveShotIfNewScene() {
    if (!options_.shotFolder) return;
    const std::string scene = platform::cp932ToUtf8(game().PictureName());
    if (scene == shownScene_ && !ended_) return;
    shownScene_ = scene;
    saveShot(scene);
}

void Autoplayer::saveEndingShots() {
    // A slide stays 3 s and its caption 11 s; once nothing changed for longer, the
    // slideshow has stopped on its last slide.
    constexpr platform::Millis kLongestStill = 12000;
    for (platform::Millis waited = 0; !game().EndingShown() && waited < kEndingTime;
         waited += kStep)
        target_.advance(kStep);
    if (!game().EndingShown()) {
        saveShotIfNewScene();
        return;
    }
    int shownSlide = -1;
    for (platform::Millis still = 0; still <= kLongestStill && !failed_; still += kStep) {
        const int slide = game().EndingSlide();
        if (slide != shownSlide && slide > 0) {
            shownSlide = slide;
            still = 0;
            // Step n of the slideshow (one behind the count) shows slide n / 2 when even
            // and its caption when odd.
            const int step = slide - 1;
            saveShot(step % 2 == 0 ? "ending-slide-" + std::to_string(step / 2)
                                   : "ending-caption-" + std::to_string(step / 2));
        }
        target_.advance(kStep);
    }
}

void Autoplayer::saveShot(const std::string& scene) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", ++shots_);
    const std::string day = day_ < 0 ? "title" : std::string(DayName(day_));
    const std::filesystem::path file = *options_.shotFolder / (std::string(number) + "-" + day +
                                                               "-" + FileNamePart(scene) + ".png");
    if (!target_.saveShot(file.string())) fault("cannot write the picture " + file.string());
}

bool Autoplayer::fault(const std::string& what) {
    if (failed_) return false;
    failed_ = true;
    errors_ << "korva: autoplay seed " << options_.seed << ": " << what << "; " << where()
            << std::endl;
    return false;
}

std::string Autoplayer::where() const {
    if (!target_.session()) return "at start-up";
    const CPictDoc& doc = document();
    std::string shown;
    for (const auto& row : kPanelPlacement) {
        const platform::Window* window = target_.windowFor(std::string(row.section));
        if (window && window->isVisible())
            shown += (shown.empty() ? "" : ", ") + std::string(PanelNameOf(row.section));
    }
    return "on day " + std::to_string(doc.dayIndex) + " (" + std::string(DayName(doc.dayIndex)) +
           "), phase " + std::to_string(static_cast<int>(doc.Phase())) + ", character " +
           std::to_string(doc.currentCharacter) + ", time slot " + std::to_string(doc.TimeSlot()) +
           "; shown: " + (shown.empty() ? "no panel" : shown) + "; the last choice: " + lastChoice_;
}

std::string Autoplayer::endingJson() const {
    const CPictDoc& doc = document();
    JsonWriter json;
    json.beginObject();
    json.key("seed").value(static_cast<long long>(options_.seed));
    json.key("days").value(daysPlayed_);
    json.key("ended").value(lastEveningConfirmed_ || game().EndingShown());
    json.key("endingCharacter").value(doc.endingCharacter);
    json.key("endingKind").value(doc.endingKind);
    if (options_.noise > 0) json.key("noise").value(options_.noise - noise_.Left());
    if (options_.saveTrials > 0) json.key("saveTrials").value(trialsDone_);
    if (options_.rollbackTrials > 0) json.key("rollbackTrials").value(rollbacksDone_);
    if (memoryAfterBaseDay_ > 0 && memoryBeforeLastDay_ > 0) {
        json.key("memoryKib").beginArray();
        json.value(static_cast<long long>(memoryAfterBaseDay_))
            .value(static_cast<long long>(memoryBeforeLastDay_));
        json.endArray();
    }
    json.endObject();
    return json.text();
}

namespace {

// A home of the run's own, removed afterwards: the player's settings, machine file and
// saves are neither read nor written, and a seed always starts from a fresh machine.
class PrivateHome {
  public:
    PrivateHome() : folder_("korva-autoplay") {
        if (made()) setenv("KORVA_HOME", folder_.path().c_str(), 1);
    }
    bool made() const { return !folder_.path().empty(); }

  private:
    TemporaryFolder folder_;
};

}  // namespace

int RunAutoplay(platform::HeadlessHost& host, GameSession::Options game,
                Autoplayer::Options options) {
    return RunAutoplay(host, std::move(game), std::move(options), std::cout, std::cerr);
}

int RunAutoplay(platform::HeadlessHost& host, GameSession::Options game,
                Autoplayer::Options options, std::ostream& output, std::ostream& errors) {
    // Every play starts at the title of a new player under the data set's names.
    game.firstRun = FirstRun::DefaultNames;
    game.startupLogo = false;
    if (options.shotFolder) {
        std::error_code error;
        std::filesystem::create_directories(*options.shotFolder, error);
        if (error) {
            errors << "korva: cannot make the folder \"" << options.shotFolder->string()
                   << "\" for the shots: " << error.message() << '\n';
            return 2;
        }
    }
    PrivateHome home;
    if (!home.made()) {
        errors << "korva: cannot make a temporary home for the play\n";
        return 1;
    }
    GameDriveTarget target(host, std::move(game), errors);
    return Autoplayer(target, std::move(options), output, errors).run();
}

}  // namespace drive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/autoplayer.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/drive/game_drive_target.h"
#include "app/drive/json_writer.h"
#include "app/drive/key_chord.h"
#include "app/play_saves.h"
#include "app/drive/panel_names.h"
#include "app/drive/temporary_folder.h"
#include "app/file_commands.h"
#include "app/frame_menus.h"
#include "app/main_frame.h"
#include "app/pict_app.h"
#include "panels/message_dlg.h"
#include "platform/host/headless_host.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/file_dialog.h"
#include "platform/ui/widgets/menu_bar.h"
#include "platform/ui/widgets/message_box.h"
#include "platform/ui/widgets/widget_menu_popup.h"
#include "platform/ui/widgets/widget_style.h"
#include "state/calendar.h"
#include "state/pict_doc.h"
#include "view/panel_placement.h"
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
constexpr int kLastPhase = 12;
constexpr int kEveningPhase = 8;
constexpr int kSameDayPhase = 12;
constexpr int kLastTimeSlot = 3;

// Where a person would click, in client coordinates of each panel: inside every hit
// range, whatever its exact edges.
constexpr platform::Point kTitleClick{320, 240};
constexpr std::array<platform::Point, 3> kAnswerBars = {{{120, 17}, {120, 40}, {120, 63}}};
constexpr platform::Point kTicketButton{224, 117};
constexpr platform::Point kAnnounceConfirm{140, 117};
constexpr std::array<platform::Point, 3> kTopicRows = {{{140, 116}, {140, 140}, {140, 164}}};
constexpr std::array<platform::Point, 3> kWaysOfLeaving = {{{53, 122}, {140, 122}, {227, 122}}};
constexpr platform::Point kPagerUp{208, 70};  // the middle of a round key
constexpr platform::Point kPagerDown{235, 70};
constexpr platform::Point kPagerConfirm{224, 117};
constexpr platform::Point kGoButton{62, 22};
constexpr platform::Point kBackButton{278, 22};
constexpr platform::Point kMessageText{200, 60};
constexpr platform::Point kAlbumBack{259, 248};
// The middle of each character's plate on the select window.
constexpr std::array<platform::Point, kCharacterCount> kPlates = {{{190, 41},
                                                                   {86, 41},
                                                                   {190, 65},
                                                                   {294, 41},
                                                                   {190, 89},
                                                                   {294, 65},
                                                                   {86, 65},
                                                                   {86, 89},
                                                                   {294, 89},
                                                                   {294, 113},
                                                                   {86, 113},
                                                                   {190, 113}}};

// The noise: what share of its events are clicks and drags (the rest are keys), and
// the keys it presses. Alt+F4 is not among them; the exits, new game and the way back to
// the title are kept from it wherever they are (choosesEndOfPlay).
constexpr int kNoiseClickShare = 50;
constexpr int kNoiseDragShare = 20;
// In the drive files' own key names, so that a noise key reads as a drive file writes it.
constexpr std::string_view kNoiseKeys[] = {
    "Enter", "Escape", "Tab",    "Shift+Tab", "Space",  "Backspace", "Delete",
    "Home",  "End",    "PageUp", "PageDown",  "Left",   "Right",     "Up",
    "Down",  "F1",     "F10",    "A",         "N",      "O",         "S",
    "X",     "1",      "Alt+F",  "Ctrl+O",    "Ctrl+S", "Alt+Enter",
};
// Before the first day there is no count of choices to spread the day's noise over.
constexpr int kChoicesOfAFirstDay = 50;

// The process's resident memory in KiB, 0 where /proc cannot tell.
long ResidentKib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string List(const std::vector<int>& values) {
    if (values.empty()) return "none";
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

std::string Character(int character) {
    return character < 0 ? "none" : std::to_string(character);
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
      trialRandom_(options_.seed) {}

CPictView& Autoplayer::view() const {
    return target_.session()->View();
}

CPictDoc& Autoplayer::document() const {
    return target_.session()->App().Document();
}

bool Autoplayer::start() {
    noiseLeft_ = options_.noise;
    const bool started = target_.start([this] { return whileWaiting(); });
    return started && !failed_;
}

bool Autoplayer::whileWaiting() {
    // The noise's file commands open boxes and dialogs; nothing else in play opens one
    // unless something went wrong.
    platform::Window* modal = target_.session() && options_.noise > 0 && view().fileBusy == 1
                                  ? view().desktop().modalWindow()
                                  : nullptr;
    if (dynamic_cast<platform::FileDialog*>(modal)) {
        // Opening a game would start another day, and a save is not this play's to keep.
        noiseKey({platform::Key::Escape});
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
        std::vector<Offer> offered = offers();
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
    while (!failed_ && noiseLeft_ > 0 && target_.running()) noiseEvent();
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

std::vector<Autoplayer::Offer> Autoplayer::offersAfterNoise(std::vector<Offer> offered) {
    const long long burst = noiseBurst();
    if (burst == 0) return offered;
    for (long long i = 0; i < burst && !failed_ && target_.running(); ++i) noiseEvent();
    // The noise may have made a choice itself, ended the day or the game.
    if (!observe()) return {};
    return offers();
}

long long Autoplayer::noiseBurst() {
    if (noiseLeft_ == 0) return 0;
    // The noise left is spread evenly over the days left, and a day's share over as
    // many choices as the days played had on average.
    const long long daysLeft = std::max(1, options_.days - daysPlayed_);
    const long long choices = daysPlayed_ > 0 && choicesOfDaysPlayed_ > 0
                                  ? std::max(1LL, choicesOfDaysPlayed_ / daysPlayed_)
                                  : kChoicesOfAFirstDay;
    const long long perDayAndChoice = noiseLeft_ * 1000 / (daysLeft * choices);
    long long burst = perDayAndChoice / 1000;
    if (static_cast<long long>(random_() % 1000) < perDayAndChoice % 1000) ++burst;
    return std::min(burst, noiseLeft_);
}

platform::Point Autoplayer::randomPoint() {
    const platform::Desktop& desktop = view().desktop();
    const platform::Size size = desktop.size();
    for (;;) {
        const int x = static_cast<int>(random_() % static_cast<unsigned>(size.width));
        const int y = static_cast<int>(random_() % static_cast<unsigned>(size.height));
        // A panel closed by its close box comes back only through the Window menu,
        // which the game does not have yet.
        platform::FramePart part = platform::FramePart::Nowhere;
        desktop.windowAt({x, y}, &part);
        if (part != platform::FramePart::CloseBox) return {x, y};
    }
}

void Autoplayer::noiseEvent() {
    --noiseLeft_;
    const int kind = static_cast<int>(random_() % 100);
    if (kind < kNoiseClickShare) {
        const platform::Point at = randomPoint();
        lastChoice_ = "noise: a click at " + std::to_string(at.x) + "," + std::to_string(at.y);
        noisePress(at);
        noiseRelease(at);
    } else if (kind < kNoiseClickShare + kNoiseDragShare) {
        const platform::Point from = randomPoint();
        const platform::Point to = randomPoint();
        lastChoice_ = "noise: a drag from " + std::to_string(from.x) + "," +
                      std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
                      std::to_string(to.y);
        noisePress(from);
        target_.pointer(PointerAction::Move, std::nullopt,
                        {(from.x + to.x) / 2, (from.y + to.y) / 2});
        target_.pointer(PointerAction::Move, std::nullopt, to);
        noiseRelease(to);
    } else {
        const std::string_view key = kNoiseKeys[random_() % std::size(kNoiseKeys)];
        lastChoice_ = "noise: the key " + std::string(key);
        noiseKey(*parseKeyChord(key));
    }
}

void Autoplayer::noisePress(platform::Point at) {
    target_.pointer(PointerAction::Press, std::nullopt, at);
}

void Autoplayer::noiseRelease(platform::Point at) {
    // The menu goes away first, as the player's Esc would take it.
    if (choosesEndOfPlay(at, std::nullopt)) target_.key({platform::Key::Escape});
    target_.pointer(PointerAction::Release, std::nullopt, at);
}

void Autoplayer::noiseKey(const KeyChord& chord) {
    // Esc closes the message window and the album as their close boxes would, and Up or
    // PageUp over the message window opens the backlog; the noise keeps away from close
    // boxes, so it sends Esc only to back out of a menu, a box or a dialog, and leaves
    // the backlog's keys alone while the message window shows.
    const CPictView& v = view();
    const CMainFrame* frame = target_.session()->App().MainFrame();
    const bool backingOut = v.desktop().modalWindow() || (frame && frame->Menus().openMenu() >= 0);
    if (chord.key == platform::Key::Escape && !backingOut) return;
    if ((chord.key == platform::Key::Up || chord.key == platform::Key::PageUp) &&
        v.messageDlg->isVisible())
        return;
    target_.key(choosesEndOfPlay(std::nullopt, chord) ? KeyChord{platform::Key::Escape} : chord);
}

bool Autoplayer::choosesEndOfPlay(std::optional<platform::Point> release,
                                  std::optional<KeyChord> key) const {
    if (!target_.session()) return false;
    const CMainFrame* frame = target_.session()->App().MainFrame();
    const auto* bar = frame ? dynamic_cast<const platform::MenuBar*>(frame->menuStrip()) : nullptr;
    if (!bar || bar->openMenu() < 0) return false;
    const platform::MenuPopup& popup = bar->popup();
    const std::vector<platform::MenuPopup::Entry>& entries = popup.entries();
    int chosen = -1;
    if (release) {
        const platform::Point inPopup = popup.screenToClient(*release);
        if (popup.clientRect().contains(inPopup)) chosen = popup.entryAt(inPopup);
    } else if (key && key->key == platform::Key::Enter) {
        chosen = popup.highlighted();
    } else if (key) {
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const char mnemonic =
                platform::widget_style::parseMnemonic(entries[i].item.text, true).key;
            if (mnemonic != 0 && platform::keyForAscii(mnemonic) == key->key) chosen = i;
        }
    }
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return false;
    const platform::CommandId id = entries[chosen].item.id;
    // Back to the title gives the play up as a new game does; the about box and the
    // settings dialog are no part of a play either.
    // Going back to a save or a choice throws the play since then away as well.
    return id == kExitCommand || id == kNewGameCommand || id == kTitleCommand ||
           id == kAboutCommand || id == kSettingsCommand || id == kQuickLoadCommand ||
           id == kRollbackCommand;
}

std::vector<Autoplayer::Offer> Autoplayer::offers() const {
    std::vector<Offer> offered;
    const CPictView& v = view();
    // While a voice clip the story waits for plays, the player's clicks are held back.
    if (v.InputHeld()) return offered;
    if (v.titleShown) {
        offered.push_back({GameDriveTarget::kViewSection, kTitleClick, "the title"});
        return offered;
    }
    const auto shown = [this](const char* section) {
        const platform::Window* window = target_.windowFor(section);
        return window && window->isVisible();
    };
    if (shown("ANSWER")) {
        for (int bar = 0; bar < 3; ++bar)
            offered.push_back({"ANSWER", kAnswerBars[bar], "answer", bar + 1});
    }
    if (shown("TICKET")) offered.push_back({"TICKET", kTicketButton, "ticket"});
    if (shown("ANOUNCE")) offered.push_back({"ANOUNCE", kAnnounceConfirm, "announcement"});
    if (shown("TOPIC")) {
        for (int row = 0; row < 3; ++row)
            offered.push_back({"TOPIC", kTopicRows[row], "topic", row + 1});
    }
    if (shown("TIMEISUP")) {
        const int ways = v.timeUpDlg->ThirdAvailable() ? 3 : 2;
        for (int way = 0; way < ways; ++way)
            offered.push_back({"TIMEISUP", kWaysOfLeaving[way], "way of leaving", way + 1});
    }
    if (shown("POKEBELL")) {
        const int page = v.pagerDlg->MessageIndex();
        if (page > 0) offered.push_back({"POKEBELL", kPagerUp, "pager's up arrow"});
        if (page + 1 < static_cast<int>(v.pagerDlg->Messages().size()))
            offered.push_back({"POKEBELL", kPagerDown, "pager's down arrow"});
        offered.push_back({"POKEBELL", kPagerConfirm, "pager's button"});
    }
    if (shown("TWOSHOT")) {
        if (v.commandDlg->GoLive()) offered.push_back({"TWOSHOT", kGoButton, "go"});
        offered.push_back({"TWOSHOT", kBackButton, "back"});
    }
    if (shown("SELECT")) {
        // Busy and met plates can be picked too; only go refuses them.
        for (int c = 0; c < kCharacterCount; ++c) {
            const int state = v.selectDlg->PlateState(c);
            if (state == CSelectDlg::kFree || state == CSelectDlg::kBusy ||
                state == CSelectDlg::kMet)
                offered.push_back({"SELECT", kPlates[c], "plate", c});
        }
    }
    // The album is opened only by the noise; the way back is the player's choice.
    if (shown("ALBUM")) offered.push_back({"ALBUM", kAlbumBack, "album's back button"});
    if (shown("MESSAGE") && v.messageDlg->Interpreter().AdvanceReady())
        offered.push_back({"MESSAGE", kMessageText, "message window"});
    return offered;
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
    } else if (section == "ANOUNCE" && doc.dayIndex == kLastDay && doc.phase == kEveningPhase) {
        lastEveningConfirmed_ = true;
    }
}

bool Autoplayer::observe() {
    if (failed_ || ended_) return false;
    if (!target_.running()) return fault("the game closed by itself");
    if (!checkInvariants()) return false;
    const CPictView& v = view();
    const CPictDoc& doc = document();
    if (v.titleShown) return true;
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
    if (doc.phase == kSameDayPhase && notes_.sameDay < 0) notes_.sameDay = doc.currentCharacter;
    const bool pagerShown = v.pagerDlg && v.pagerDlg->isVisible();
    if (pagerShown && !pagerWasShown_) notes_.doorbells.push_back(doc.currentCharacter);
    pagerWasShown_ = pagerShown;

    const bool announceShown = v.announceDlg && v.announceDlg->isVisible();
    if (v.endingShown || (lastEveningConfirmed_ && !announceShown)) {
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
    if (doc.phase < 0 || doc.phase > kLastPhase) return outside("phase", doc.phase, 0, kLastPhase);
    if (doc.currentCharacter < -1 || doc.currentCharacter > kCharacterCount)
        return outside("currentCharacter", doc.currentCharacter, -1, kCharacterCount);
    if (doc.timeSlot < 0 || doc.timeSlot > kLastTimeSlot)
        return outside("timeSlot", doc.timeSlot, 0, kLastTimeSlot);
    if (doc.dayIndex < 0 || doc.dayIndex > kLastDay)
        return outside("dayIndex", doc.dayIndex, 0, kLastDay);
    return true;
}

std::set<std::pair<int, int>> Autoplayer::bookedDates() const {
    std::set<std::pair<int, int>> booked;
    const CPictDoc& doc = document();
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int d = 0; d < kDayCount; ++d)
            if (doc.TestDayFlag(kDayFlagDate, c, d)) booked.insert({c, d});
    }
    return booked;
}

void Autoplayer::beginDay() {
    const CPictDoc& doc = document();
    day_ = doc.dayIndex;
    choicesToday_ = 0;
    notes_ = {};
    notes_.date = doc.FindDateCharacter(day_);
    notes_.bookedBefore = bookedDates();
}

void Autoplayer::endDay() {
    std::string booked;
    for (const auto& [c, d] : bookedDates()) {
        if (notes_.bookedBefore.contains({c, d})) continue;
        booked += (booked.empty() ? "" : " ") + std::to_string(c) + "@" + std::string(DayName(d));
    }
    output_ << "day " << day_ << " " << DayName(day_) << ": date " << Character(notes_.date)
            << "; meetings " << List(notes_.meetings) << "; topics " << List(notes_.topics)
            << "; dates booked " << (booked.empty() ? "none" : booked) << "; same-day "
            << Character(notes_.sameDay) << "; doorbell " << List(notes_.doorbells) << std::endl;
    ++daysPlayed_;
    choicesOfDaysPlayed_ += choicesToday_;
    // The first days fill the caches and show panels for the first time, and the last
    // day is left out: its evening brings the ending's pictures, paid once.
    if (day_ == kMemoryBaseDay) memoryAfterBaseDay_ = ResidentKib();
    if (day_ == kLastDay - 1) memoryBeforeLastDay_ = ResidentKib();
}

void Autoplayer::saveShotIfNewScene() {
    if (!options_.shotFolder) return;
    const std::string scene = platform::cp932ToUtf8(view().pictureName);
    if (scene == shownScene_ && !ended_) return;
    shownScene_ = scene;
    saveShot(scene);
}

void Autoplayer::saveEndingShots() {
    // A slide stays 3 s and its caption 11 s; once nothing changed for longer, the
    // slideshow has stopped on its last slide.
    constexpr platform::Millis kLongestStill = 12000;
    for (platform::Millis waited = 0; !view().endingShown && waited < kEndingTime; waited += kStep)
        target_.advance(kStep);
    if (!view().endingShown) {
        saveShotIfNewScene();
        return;
    }
    int shownSlide = -1;
    for (platform::Millis still = 0; still <= kLongestStill && !failed_; still += kStep) {
        const int slide = view().scenes.endingSlide;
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
           "), phase " + std::to_string(doc.phase) + ", character " +
           std::to_string(doc.currentCharacter) + ", time slot " + std::to_string(doc.timeSlot) +
           "; shown: " + (shown.empty() ? "no panel" : shown) + "; the last choice: " + lastChoice_;
}

std::string Autoplayer::endingJson() const {
    const CPictDoc& doc = document();
    JsonWriter json;
    json.beginObject();
    json.key("seed").value(static_cast<long long>(options_.seed));
    json.key("days").value(daysPlayed_);
    json.key("ended").value(lastEveningConfirmed_ || view().endingShown != 0);
    json.key("endingCharacter").value(doc.endingCharacter);
    json.key("endingKind").value(doc.endingKind);
    if (options_.noise > 0) json.key("noise").value(options_.noise - noiseLeft_);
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

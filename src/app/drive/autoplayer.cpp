#include "app/drive/autoplayer.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/drive/game_drive_target.h"
#include "app/drive/json_writer.h"
#include "app/drive/panel_names.h"
#include "platform/gfx/cp932.h"
#include "platform/host/headless_host.h"
#include "state/calendar.h"
#include "state/pict_doc.h"
#include "view/panel_placement.h"
#include "view/pict_view.h"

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
      random_(options_.seed) {}

CPictView& Autoplayer::view() const {
    return target_.session()->View();
}

CPictDoc& Autoplayer::document() const {
    return target_.session()->App().Document();
}

bool Autoplayer::start() {
    // Nothing in play opens a box by itself unless something went wrong.
    const bool started = target_.start([this] {
        const std::string text = OneLine(target_.snapshot().lastMessageBox);
        fault(text.empty() ? "a dialog came up" : "a message box came up: \"" + text + "\"");
        return false;  // it backs out as Esc would, and the play stops
    });
    return started && !failed_;
}

int Autoplayer::run() {
    int status = 1;  // the game could not start
    if (start())
        status = play();
    else if (failed_)
        status = kFaultStatus;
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
        const std::vector<Offer> offered = offers();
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
        click(offered[random_() % offered.size()]);
    }
    if (failed_) return kFaultStatus;
    output_ << endingJson() << std::endl;
    return 0;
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
        target_.advance(kEndingTime);
        saveShotIfNewScene();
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
}

void Autoplayer::saveShotIfNewScene() {
    if (!options_.shotFolder) return;
    const std::string scene = platform::cp932ToUtf8(view().pictureName);
    if (scene == shownScene_ && !ended_) return;
    shownScene_ = scene;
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
    json.endObject();
    return json.text();
}

namespace {

// A home of the run's own, removed afterwards: the player's settings, machine file and
// saves are neither read nor written, and a seed always starts from a fresh machine.
class PrivateHome {
  public:
    PrivateHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        if (!path_.empty()) setenv("KORVA_HOME", path_.c_str(), 1);
    }
    ~PrivateHome() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    bool made() const { return !path_.empty(); }

  private:
    std::filesystem::path path_;
};

}  // namespace

int RunAutoplay(platform::HeadlessHost& host, GameSession::Options game,
                Autoplayer::Options options) {
    // Every play starts at the title of a new player under the data set's names.
    game.firstRun = FirstRun::DefaultNames;
    game.startupLogo = false;
    if (options.shotFolder) {
        std::error_code error;
        std::filesystem::create_directories(*options.shotFolder, error);
        if (error) {
            std::cerr << "korva: cannot make the folder \"" << options.shotFolder->string()
                      << "\" for the shots: " << error.message() << '\n';
            return 2;
        }
    }
    PrivateHome home;
    if (!home.made()) {
        std::cerr << "korva: cannot make a temporary home for the play\n";
        return 1;
    }
    GameDriveTarget target(host, std::move(game), std::cerr);
    return Autoplayer(target, std::move(options), std::cout, std::cerr).run();
}

}  // namespace drive

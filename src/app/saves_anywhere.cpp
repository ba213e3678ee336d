// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/saves_anywhere.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <iostream>
#include <system_error>

#include "app/file_commands.h"
#include "app/main_frame.h"
#include "app/pict_frame.h"
#include "app/save_notice.h"
#include "panels/album_dlg.h"
#include "panels/announce_dlg.h"
#include "panels/answer_dlg.h"
#include "panels/command_dlg.h"
#include "panels/date_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "platform/sys/atomic_file.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "player/player_comforts.h"
#include "resources/message_reporter.h"
#include "state/pict_doc.h"
#include "state/saved_game.h"
#include "view/day_flow.h"
#include "view/pict_view.h"

namespace fs = std::filesystem;

namespace {

// Saves a play in the middle of a day as the saved game of the day's start plus a journal of what
// followed. DayStarted captures that start and marks it in the journal; Write stores the captured
// game, its origin and the journal up to the last rest. Load and Rollback go the other way: they
// restore the game and the origin, restart the day and replay the record. Rest tells the journal
// when the play stands still, and the same test guards manual saves and rollback. During a replay
// the quick commands do nothing and notices stay hidden.
constexpr int kThumbnailScale = 4;  // 640 x 480 to 160 x 120

// The picture area, each pixel the mean of a square of it.
platform::Bitmap Thumbnail(const platform::Bitmap* picture) {
    // Without a picture of at least 640 x 480 the thumbnail is an empty bitmap; of a larger one
    // the upper left part is used.
    if (!picture || picture->width() < 640 || picture->height() < 480) return {};
    platform::Bitmap small(640 / kThumbnailScale, 480 / kThumbnailScale);
    // 16 pixels go into each mean, so a channel sums to at most 4080 before the division brings it
    // back to 0..255.
    constexpr int kArea = kThumbnailScale * kThumbnailScale;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kThumbnailScale; ++dy) {
                for (int dx = 0; dx < kThumbnailScale; ++dx) {
                    const platform::Color c =
                        picture->pixel(x * kThumbnailScale + dx, y * kThumbnailScale + dy);
                    r += platform::redOf(c);
                    g += platform::greenOf(c);
                    b += platform::blueOf(c);
                }
            }
            small.setPixel(x, y,
                           platform::rgb(static_cast<std::uint8_t>(r / kArea),
                                         static_cast<std::uint8_t>(g / kArea),
                                         static_cast<std::uint8_t>(b / kArea)));
        }
    }
    return small;
}

// The character the player is with; the flow's walk past the last one is nobody.
int WithWhom(const CPictDoc& doc) {
    const int c = doc.currentCharacter;
    return c >= 0 && c < kCharacterCount ? c : -1;
}

}  // namespace

// Hands callbacks that hold this to the journal, the comforts and the file commands, so the object
// must stay at one address until its destructor takes them back.
CSavesAnywhere::CSavesAnywhere(const SavesAnywhereLinks& links)
    : links_(links), notice_(std::make_unique<CSaveNoticeWnd>(links.mainFrame)) {
    links_.journal.setRestTest([this] { return Rest(); });
    // Lines read since a day start are read in its replay too: the play's own answers.
    links_.comforts.playedAnswer = [this](bool read) { return links_.journal.answer(read) != 0; };
    links_.files.SetSaveHooks([this] { return Replaying(); }, [this] { Notify("保存しました"); });
}

// Clears the callbacks set by the constructor; one left behind would call into a destroyed object.
CSavesAnywhere::~CSavesAnywhere() {
    links_.files.SetSaveHooks(nullptr, nullptr);
    links_.journal.setRestTest(nullptr);
    links_.comforts.playedAnswer = nullptr;
}

// Fixes the point that later saves and rollbacks of this day start from. In a replay the origin
// comes from replayOrigin_, which Resume and Rollback set before they start the replay; otherwise
// it is read from the play as it stands.
void CSavesAnywhere::DayStarted() {
    originGame_ = SavedGame::FromDocument(links_.doc).Encode();
    if (links_.journal.replaying()) {
        // The opened day start becomes the one the play began from.
        origin_ = replayOrigin_;
        ApplyLeftovers(origin_.leftovers);
    } else {
        // Taken before markOrigin moves the point sinceOrigin counts from. With 600 seconds before
        // the day and 90000 ms in it, the next day starts from 690. A replay skips this, as its
        // caller sets playBeforeDay_ itself.
        playBeforeDay_ = PlaySeconds();
        origin_ = CurrentOrigin();
    }
    links_.journal.markOrigin();
}

// Collects what the panels still hold as a day starts. ApplyLeftovers puts the same values back,
// so a field added to one needs its counterpart in the other.
PanelLeftovers CSavesAnywhere::CurrentLeftovers() const {
    CPictView& view = links_.view;
    CMessageDlg& message = view.Message();
    return PanelLeftovers{.currentCharacter = links_.doc.currentCharacter,
                          .diaryDay = view.Diary().Day(),
                          .diaryWeek = view.Diary().Tab(),
                          .diaryCharacter = view.Diary().Character(),
                          .photoOutfit = view.Photo().Outfit(),
                          .photoPicture = view.Photo().Picture(),
                          .topCaptions = view.Top().Captions(),
                          .answers = message.AnswerDlg().choices,
                          .answerCode = message.AnswerDlg().answerCode,
                          .ticketKind = message.DateDlg().ticketKind,
                          .pagerMessages = view.Pager().Messages(),
                          .pagerPage = view.Pager().MessageIndex(),
                          .messageText = message.TextLine(),
                          .mapColumn = view.Map().Column(),
                          .mapRow = view.Map().Row(),
                          .guideObject = view.Guide().ObjectName()};
}

void CSavesAnywhere::ApplyLeftovers(const PanelLeftovers& left) {
    CPictView& view = links_.view;
    CMessageDlg& message = view.Message();
    links_.doc.currentCharacter = left.currentCharacter;
    view.Diary().RestoreShown(left.diaryDay, left.diaryWeek, left.diaryCharacter);
    view.Photo().RestoreShown(left.photoOutfit, left.photoPicture);
    view.Top().SetChoices(left.topCaptions, {});
    message.AnswerDlg().choices = left.answers;
    message.AnswerDlg().answerCode = left.answerCode;
    message.DateDlg().ticketKind = left.ticketKind;
    view.Pager().RestoreShown(left.pagerMessages, left.pagerPage);
    message.RestoreTextLine(left.messageText);
    // A place the map does not accept is treated as no place at all.
    if (!view.Map().SetLocation(left.mapColumn, left.mapRow)) view.Map().ForgetLocation();
    if (left.guideObject.empty())
        view.Guide().ForgetObject();
    else
        view.Guide().ShowObject(left.guideObject);
}

// Adds the time since the day's origin, in whole seconds, to the time played before it. While
// nothing is being recorded, the earlier total stands alone.
std::int64_t CSavesAnywhere::PlaySeconds() const {
    if (!links_.journal.recording()) return playBeforeDay_;
    return playBeforeDay_ + links_.journal.sinceOrigin() / 1000;
}

// The journal calls this as its rest test, and CanSaveNow asks it too. Although const, it stops
// the journal when the title is showing.
platform::RestState CSavesAnywhere::Rest() const {
    CPictView& view = links_.view;
    if (view.TitleShown()) {
        // The title has no day to come back to.
        links_.journal.stop();
        return {};
    }
    platform::RestState rest;
    // Resting needs all of these at once: no ending, no file work, no held input, no voice, no
    // modal window and no open menu.
    rest.resting = !view.EndingShown() && !view.FileBusy() && !view.InputHeld() &&
                   view.VoicePlaying() == 0 && !links_.desktop.modalWindow() &&
                   links_.mainFrame.Menus().openMenu() < 0;
    if (!rest.resting) return rest;
    // The panels that offer a choice, as one number: a change of them is another choice.
    const std::array<const platform::Window*, 5> choosers = {
        &view.Select(), &view.Top(), &view.TimeUp(), &view.Message().AnswerDlg(),
        &view.Message().DateDlg()};
    // Each chooser's place in the array is its bit: Select and AnswerDlg together give 1 + 8 = 9.
    // Reordering the array changes the numbers.
    std::int64_t shown = 0;
    for (std::size_t i = 0; i < choosers.size(); ++i)
        if (choosers[i]->isVisible()) shown |= std::int64_t{1} << i;
    // With no chooser visible the choice stays unset, which keeps a plain rest apart from one that
    // offers a choice.
    if (shown != 0) rest.choice = shown;
    return rest;
}

// The order is part of the saved data, because windowPositions stores bare points matched by
// index. ApplyOrigin compares the lengths alone, so windows that swap places here would take each
// other's positions from older saves.
std::vector<platform::Window*> CSavesAnywhere::PlacedWindows() const {
    CPictView& view = links_.view;
    CMessageDlg& message = view.Message();
    std::vector<platform::Window*> windows = {
        &view.Map(),   &view.Guide(),   &view.Select(),  &view.Diary(),        &view.Photo(),
        &message,      &view.Profile(), &view.Command(), &view.Announce(),     &view.Top(),
        &view.Pager(), &view.TimeUp(),  &view.Album(),   &message.AnswerDlg(), &message.DateDlg()};
    // The game window may be absent, so it comes last and the other windows keep their indexes
    // either way.
    if (platform::Window* game = links_.mainFrame.GameWindow()) windows.push_back(game);
    return windows;
}

bool CSavesAnywhere::CanSaveNow() const {
    return links_.journal.recording() && Rest().resting;
}

PlayOrigin CSavesAnywhere::CurrentOrigin() const {
    const PlayerComforts& comforts = links_.comforts;
    PlayOrigin origin{.textSpeed = static_cast<int>(comforts.options.textSpeed),
                      .skipRead = comforts.options.skipRead,
                      .autoAdvance = comforts.options.autoAdvance,
                      .autoDelay = comforts.options.autoDelay,
                      .skipping = comforts.skipping,
                      .sceneTimeOfDay = links_.view.Scenes().timeOfDay,
                      .fadeEvening = links_.view.Scenes().fadeEvening != 0,
                      .windowPositions = {},
                      .leftovers = CurrentLeftovers()};
    // Frame corners are stored, not client ones, in the order ApplyOrigin walks through them.
    for (const platform::Window* window : PlacedWindows())
        origin.windowPositions.push_back({window->frameRect().x, window->frameRect().y});
    return origin;
}

void CSavesAnywhere::ApplyOrigin(const PlayOrigin& origin) {
    PlayerOptions options = links_.comforts.options;
    options.textSpeed = static_cast<TextSpeed>(origin.textSpeed);
    options.skipRead = origin.skipRead;
    options.autoAdvance = origin.autoAdvance;
    options.autoDelay = origin.autoDelay;
    // Options that already match are not applied again.
    if (!(options == links_.comforts.options)) links_.applyOptions(options);
    links_.comforts.skipping = origin.skipping;
    // The windows stand where they stood; a list of another length is left alone.
    const std::vector<platform::Window*> windows = PlacedWindows();
    if (windows.size() != origin.windowPositions.size()) return;
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i]->move(origin.windowPositions[i]);
}

// Kept apart from ApplyOrigin because Resume and Rollback call that before RestartLoadedDay and
// this after it.
void CSavesAnywhere::ApplyScene(const PlayOrigin& origin) {
    links_.view.Scenes().timeOfDay = origin.sceneTimeOfDay;
    links_.view.Scenes().fadeEvening = origin.fadeEvening ? 1 : 0;
}

// Refuses with EBUSY unless the play is resting, and makes the file the remembered one once it has
// been written.
platform::WriteResult CSavesAnywhere::Save(const fs::path& kva) {
    if (!CanSaveNow()) return platform::WriteResult::failed("save", EBUSY);
    platform::WriteResult written = Write(kva);
    if (written) links_.files.Remember(kva);
    return written;
}

// With nothing recorded there is nothing to save, and that counts as success. It does not ask for
// a rest, since Write cuts the journal at the last one, and it leaves the remembered file alone.
platform::WriteResult CSavesAnywhere::Autosave(const fs::path& kva) {
    if (!links_.journal.recording()) return platform::WriteResult::done();
    return Write(kva);
}

platform::WriteResult CSavesAnywhere::Write(const fs::path& kva) {
    PlayCompanion companion;
    // This is the game as the day started, not as it is now; the journal carries the difference.
    companion.savedGame = originGame_;
    // Read before the file is replaced below. The digest lets Load recognise the old saved game if
    // the save stopped between its two writes.
    if (const std::optional<std::string> old = ReadSavedGameFile(kva))
        companion.replacedDigest = SaveDigest(*old);
    // Unlike the saved game, the summary describes the present moment, so the slot panel shows
    // where the player really stopped.
    companion.summary = SaveSummary{.dayIndex = links_.doc.dayIndex,
                                    .timeSlot = links_.doc.TimeSlot(),
                                    .character = WithWhom(links_.doc),
                                    .savedAt = static_cast<std::int64_t>(std::time(nullptr)),
                                    .playSeconds = PlaySeconds(),
                                    .resumesMidDay = true,
                                    .thumbnail = Thumbnail(links_.view.Screen().bitmap())};
    companion.origin = origin_;
    // Cut at the last rest, so a replay ends at a point where the play stood still, even for an
    // autosave made in the middle of something.
    companion.journal =
        platform::EncodeJournal(links_.journal.recordTo(links_.journal.restLength()));
    // The companion first: a kill between the two leaves a companion that knows the
    // saved game it replaced, and the next load finishes the save.
    if (platform::WriteResult written =
            platform::replaceFile(CompanionPath(kva), EncodeCompanion(companion));
        !written)
        return written;
    return platform::replaceFile(kva, originGame_);
}

std::optional<SaveSummary> CSavesAnywhere::Summary(const fs::path& kva) const {
    const std::optional<std::string> bytes = ReadSavedGameFile(kva);
    SavedGame game;
    // A missing or undecodable file gives nothing, and the slot panel shows such a slot as empty.
    if (!bytes || SavedGame::Decode(*bytes, game) != SavedGame::Verdict::Ok) return std::nullopt;
    const CompanionRead read = ReadCompanion(kva);
    // The companion's summary counts only if it belongs to exactly these bytes. Otherwise the day
    // comes from the saved game and the time from the file, and the other fields keep their
    // defaults.
    if (read.companion && read.companion->savedGame == *bytes) return read.companion->summary;
    SaveSummary summary;
    summary.dayIndex = game.dayIndex;
    std::error_code error;
    const auto written = fs::last_write_time(kva, error);
    if (!error) {
        // The file's time on the system clock, through the two clocks' present.
        const auto age = fs::file_time_type::clock::now() - written;
        summary.savedAt = std::chrono::duration_cast<std::chrono::seconds>(
                              (std::chrono::system_clock::now() - age).time_since_epoch())
                              .count();
    }
    return summary;
}

bool CSavesAnywhere::Load(const fs::path& kva) {
    const CompanionRead read = ReadCompanion(kva);
    const std::optional<std::string> onDisk = ReadSavedGameFile(kva);
    if (read.companion && onDisk) {
        const PlayCompanion& companion = *read.companion;
        bool matches = *onDisk == companion.savedGame;
        // If the file on disk is the one the companion was to replace, the second write is made up
        // for here. Should that write fail, matches stays false and the day starts from its
        // beginning.
        if (!matches && companion.replacedDigest &&
            SaveDigest(*onDisk) == *companion.replacedDigest) {
            // A save cut short between its two files: the companion holds the new one.
            matches = static_cast<bool>(platform::replaceFile(kva, companion.savedGame));
        }
        // A journal that cannot be decoded ends like a mismatch: a report, then the day from its
        // start.
        const std::optional<platform::JournalRecord> record =
            matches ? platform::DecodeJournal(companion.journal) : std::nullopt;
        if (record) return Resume(kva, *record, companion.origin, companion.summary.playSeconds);
        links_.reporter.Report(platform::utf8ToCp932(
            "途中の記録がこのデータと合いません。\nその日の始めから始めます。"));
    } else if (read.present && onDisk) {
        links_.reporter.Report(
            platform::utf8ToCp932("途中の記録が壊れています。\nその日の始めから始めます。"));
    }
    // Reached without a usable companion, with or without a report: the saved game alone is loaded
    // and its day starts over. A missing saved game comes here too and is left to LoadGame.
    if (!links_.files.LoadGame(kva, CFileCommands::MissingFile::Report)) return false;
    notice_->Dismiss();
    if (links_.view.TitleShown()) links_.view.LeaveTitle();
    links_.files.RestartLoadedDay();
    return true;
}

// Loads the saved game and replays the record on top of it. The order matters: replayOrigin_ has
// to be in place before replay starts, because DayStarted reads it while replaying.
bool CSavesAnywhere::Resume(const fs::path& kva, const platform::JournalRecord& record,
                            const PlayOrigin& origin, std::int64_t playSeconds) {
    if (!links_.files.LoadGame(kva, CFileCommands::MissingFile::Report)) return false;
    notice_->Dismiss();
    if (links_.view.TitleShown()) links_.view.LeaveTitle();
    ApplyOrigin(origin);
    links_.files.RestartLoadedDay();
    ApplyScene(origin);
    replayOrigin_ = origin;
    links_.journal.replay(record);
    // Read after replay has taken the record, so that PlaySeconds comes out at the saved total:
    // 3900 seconds with 300000 ms since the origin leaves 3600 before the day.
    playBeforeDay_ = playSeconds - links_.journal.sinceOrigin() / 1000;
    return true;
}

// Silent during a replay, so repeated actions do not announce themselves again.
void CSavesAnywhere::Notify(std::string_view utf8) {
    if (!Replaying()) notice_->Show(platform::utf8ToCp932(std::string(utf8)));
}

// A command of this class returns true even when it was refused; false means it was none of the
// three.
bool CSavesAnywhere::OnCommand(platform::CommandId command) {
    switch (command) {
        case kQuickSaveCommand:
            QuickSave();
            return true;
        case kQuickLoadCommand:
            QuickLoad();
            return true;
        case kRollbackCommand:
            Rollback();
            return true;
        default:
            return false;
    }
}

void CSavesAnywhere::QuickSave() {
    if (Replaying()) return;
    if (!CanSaveNow()) {
        Notify("今はセーブできません");
        return;
    }
    std::error_code error;
    // An error here is not looked at; if the folder is still missing, the write below fails and is
    // reported.
    fs::create_directories(links_.saveFolder, error);
    const fs::path path = QuickSlotPath(links_.saveFolder);
    if (const platform::WriteResult written = Save(path); !written) {
        std::cerr << "korva: cannot save the game \"" << path.string() << "\": " << written.text()
                  << '\n';
        Notify("クイックセーブできませんでした");
        return;
    }
    Notify("クイックセーブしました");
}

void CSavesAnywhere::QuickLoad() {
    if (Replaying()) return;
    const fs::path path = QuickSlotPath(links_.saveFolder);
    std::error_code error;
    if (!fs::exists(path, error)) {
        Notify("クイックセーブがありません");
        return;
    }
    // A looser test than CanSaveNow: loading needs neither a recording nor a rest, so it also
    // works from the title.
    if (links_.view.FileBusy() || links_.desktop.modalWindow()) {
        Notify("今はロードできません");
        return;
    }
    Load(path);
}

void CSavesAnywhere::Rollback() {
    if (Replaying()) return;
    if (!CanSaveNow()) {
        Notify("今は戻れません");
        return;
    }
    // The last choice left before now; the day start when there is none.
    const std::size_t now = links_.journal.restLength();
    std::size_t target = 0;
    // The last match in the list wins, and the strict comparison leaves out a choice standing at
    // the present rest. With lengths 40, 90 and 150 and now at 150, the target is 90.
    for (const platform::JournalChoice& choice : links_.journal.choices())
        if (choice.length < now) target = choice.length;
    // Nothing done since the day started: there is no further back within the day.
    if (target == 0 && !links_.journal.anyActionBefore(now)) {
        Notify("これ以上戻れません");
        return;
    }
    SavedGame game;
    // Decoded before anything is changed, so a failure leaves the play as it was.
    if (SavedGame::Decode(originGame_, game) != SavedGame::Verdict::Ok) return;
    // The record, the origin and the earlier play time are copied first, because a DayStarted
    // outside a replay overwrites the last two and replay takes over the journal.
    const platform::JournalRecord record = links_.journal.recordTo(target);
    const PlayOrigin origin = origin_;
    const std::int64_t before = playBeforeDay_;
    notice_->Dismiss();
    // Goes back through the game held in memory, so no save file is read or written.
    game.ApplyTo(links_.doc);
    ApplyOrigin(origin);
    links_.files.RestartLoadedDay();
    ApplyScene(origin);
    replayOrigin_ = origin;
    links_.journal.replay(record);
    // Put back last, so the time before the day is the same as before the rollback.
    playBeforeDay_ = before;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/game_drive_target.h"

#include <filesystem>

#include "app/drive/panel_names.h"
#include "app/drive/slot_saves.h"
#include "app/main_frame.h"
#include "platform/host/headless_host.h"
#include "platform/text/cp932.h"
#include "platform/ui/widgets/file_dialog.h"
#include "platform/ui/widgets/message_box.h"
#include "view/game_query.h"
#include "view/panel_placement.h"
#include "view/panel_set.h"
#include "view/pict_view.h"

namespace drive {
namespace {

using platform::Key;

// The modifier keys a chord holds down around its key, in the order pressed.
constexpr std::pair<platform::KeyState, Key> kModifierKeys[] = {
    {platform::kCtrlKey, Key::Ctrl},
    {platform::kShiftKey, Key::Shift},
    {platform::kAltKey, Key::Alt},
};

// The panel name is looked up and copied before the section string is moved into the result;
// afterwards the section would no longer hold the text to look up. A section without a known name
// gives an empty panel.
WindowFields fieldsOf(std::string section, const platform::Window& window) {
    std::string panel(PanelNameOf(section));
    return {std::move(section), std::move(panel), window.screenFrameRect(), window.isVisible(),
            window.isActive()};
}

}  // namespace

// Nothing starts here. The options are kept until start() moves them into Boot, so start() can use
// them only once; host and errors are held by reference and must outlive this object.
GameDriveTarget::GameDriveTarget(platform::HeadlessHost& host, GameSession::Options options,
                                 std::ostream& errors)
    : host_(host), options_(std::move(options)), errors_(errors) {}

GameDriveTarget::~GameDriveTarget() = default;

// Arms the wait hook before Boot because a start-up box waits inside Boot, while session_ is still
// null. booting_ covers that stretch, so running() answers true and the box can be served by
// commands. After a successful Boot the host runs until idle, so pending start-up work is done
// before the caller goes on.
bool GameDriveTarget::start(std::function<bool()> whileWaiting) {
    whileWaiting_ = std::move(whileWaiting);
    armWaiting();
    GameSession::BootFailure failure;
    booting_ = true;
    session_ = GameSession::Boot(host_, std::move(options_), failure);
    booting_ = false;
    if (!session_) {
        errors_ << "korva: " << failure.message << '\n';
        return false;
    }
    host_.runUntilIdle();
    return true;
}

// False before start(), after a failed start and after finish(), since each of these leaves
// neither booting_ nor session_ set; a quit request ends it too.
bool GameDriveTarget::running() const {
    // A box at start-up waits before the session exists, and takes commands then too.
    return (booting_ || session_) && !host_.loop().quitRequested();
}

// Registers the hook that the host calls when it waits. armed_ allows one registration at a time
// and is cleared as the hook runs, so each further wait needs arming again. That is why the input
// methods call this first: the input they send may open a modal window before they return.
void GameDriveTarget::armWaiting() {
    if (armed_) return;
    armed_ = true;
    host_.whenWaiting([this](platform::HeadlessHost&) {
        armed_ = false;
        serveWaiting();
    });
}

// Serves one wait: notes the text of a message box, then tries an answer given in advance, and
// otherwise runs the drive's next command. The text is read first because answering may close the
// box.
void GameDriveTarget::serveWaiting() {
    if (const auto* box = dynamic_cast<platform::MessageBox*>(host_.desktop().modalWindow()))
        lastMessageBox_ = platform::cp932ToUtf8(box->text());
    // An answered window may be followed by another one, so the hook is armed again, and no
    // command is used up by this wait.
    if (answerWaitingWindow()) {
        armWaiting();
        return;
    }
    if (!whileWaiting_ || driveExhausted_) return;  // nothing left: the wait gives up
    // Armed first: the command may open another box that waits inside this one.
    armWaiting();
    // The hook armed above can still fire once after this; it then uses a queued answer if one
    // fits, or returns at the check above without arming again.
    if (!whileWaiting_()) driveExhausted_ = true;
}

// Uses at most one queued entry and tells whether it did. Boxes and file dialogs have separate
// queues, so a path queued for a dialog stays there while message boxes come and go. A window of
// another kind, or an empty queue, leaves everything as it was.
bool GameDriveTarget::answerWaitingWindow() {
    platform::Window* modal = host_.desktop().modalWindow();
    if (auto* box = dynamic_cast<platform::MessageBox*>(modal); box && !answers_.empty()) {
        box->choose(answers_.front());
        answers_.pop_front();
        return true;
    }
    if (auto* dialog = dynamic_cast<platform::FileDialog*>(modal); dialog && !files_.empty()) {
        dialog->setName(files_.front());
        // The path leaves the queue before confirm(), so a wait that confirm() leads to finds only
        // the paths given after it.
        files_.pop_front();
        dialog->confirm();
        return true;
    }
    return false;
}

void GameDriveTarget::advance(platform::Millis ms) {
    armWaiting();
    host_.advance(ms);
}

// Null before the session exists, for an unknown section, and when PanelFor has no window for the
// panel. The picture area is checked first, apart from the placement table.
const platform::Window* GameDriveTarget::windowFor(const std::string& section) const {
    if (!session_) return nullptr;
    const GameQuery& game = session_->View();
    if (section == kViewSection) return &game.PictureWindow();
    for (const auto& row : kPanelPlacement)
        if (row.section == section) return game.Panels().PanelFor(row.panel);
    return nullptr;
}

bool GameDriveTarget::pointer(PointerAction action, const std::optional<std::string>& window,
                              platform::Point point) {
    armWaiting();
    // With a window given, the point is relative to its client area: (5, 5) in a client area
    // starting at (100, 80) on the desktop becomes (105, 85). An unknown window returns false
    // before any input is sent.
    if (window) {
        const platform::Window* target = windowFor(*window);
        if (!target) return false;
        point = target->clientToScreen(point);
    }
    switch (action) {
        case PointerAction::Click:
            host_.click(point);
            break;
        case PointerAction::Press:
            host_.press(point);
            break;
        case PointerAction::Move:
            host_.move(point);
            break;
        case PointerAction::Release:
            host_.release(point);
            break;
        case PointerAction::WheelUp:
        case PointerAction::WheelDown:
            host_.wheel(point, action == PointerAction::WheelUp);
            break;
    }
    return true;
}

void GameDriveTarget::key(const KeyChord& chord) {
    armWaiting();
    for (const auto& [bit, modifier] : kModifierKeys)
        if (chord.modifiers & bit) host_.keyDown(modifier);
    host_.pressKey(chord.key);
    // Modifiers go up only after the key was pressed, so the program sees them held. Ctrl+Shift+S
    // gives Ctrl down, Shift down, S, Ctrl up, Shift up.
    for (const auto& [bit, modifier] : kModifierKeys)
        if (chord.modifiers & bit) host_.keyUp(modifier);
}

void GameDriveTarget::type(const std::string& utf8) {
    armWaiting();
    host_.type(utf8);
}

void GameDriveTarget::answerMessageBox(platform::MessageBoxAnswer answer) {
    armWaiting();
    // Queued even when a box is already up, because answerWaitingWindow takes from the front:
    // answers given earlier are used first.
    answers_.push_back(answer);
    // Inside a wait the box is there already; otherwise the answer waits for it.
    if (dynamic_cast<platform::MessageBox*>(host_.desktop().modalWindow())) answerWaitingWindow();
}

void GameDriveTarget::chooseFile(const std::string& path) {
    armWaiting();
    // Relative to where the drive runs, as a shell would take it, not to the folder
    // the dialog happens to show.
    files_.push_back(std::filesystem::absolute(path).lexically_normal().string());
    // With a dialog already waiting, the front path is entered and confirmed at once; otherwise it
    // stays queued until serveWaiting meets a dialog.
    if (dynamic_cast<platform::FileDialog*>(host_.desktop().modalWindow())) answerWaitingWindow();
}

bool GameDriveTarget::saveShot(const std::string& path) {
    armWaiting();
    return host_.savePicture(path);
}

bool GameDriveTarget::playSegment(int character, int day, const std::string& name,
                                  std::string& why) {
    armWaiting();
    // Commands can run from inside a start-up box, when Boot has not yet returned a session.
    if (!session_) {
        why = "the game is still starting: answer its first run first";
        return false;
    }
    CPictView& view = *session_->App().View();
    if (view.TitleShown()) {
        // The title's animation would draw over the segment's pictures.
        why = "the title screen still shows: click it first";
        return false;
    }
    // The name goes to the game in CP932, the encoding of its own texts. On refusal PlaySegment
    // supplies the reason in why.
    if (!view.Flow()->PlaySegment(character, day, platform::utf8ToCp932(name), why)) return false;
    host_.runUntilIdle();
    return true;
}

namespace {

// What the day's panels show now.
PanelFields panelFields(const PanelSet& panels) {
    PanelFields p;
    // Before the panels are made there is nothing to ask, so the defaults stand, with -1 for
    // nothing pressed.
    if (!panels.Made()) return p;
    const auto utf8 = [](const auto& texts) {
        std::vector<std::string> out;
        for (const std::string& text : texts) out.push_back(platform::cp932ToUtf8(text));
        return out;
    };
    const CSelectDlg& select = panels.Select();
    p.plates.assign(select.PlateStates().begin(), select.PlateStates().end());
    p.pressedPlate = select.PressedPlate();
    p.goLive = panels.Command().GoLive();
    p.pressedCommand = panels.Command().PressedButton();
    p.card = panels.Announce().CardKind();
    p.cardLabel = panels.Announce().SituationLabelRow();
    p.topics = utf8(panels.Top().Captions());
    p.pressedTopic = panels.Top().PressedRow();
    const CTimeUpDlg& timeUp = panels.TimeUp();
    p.thirdWayOpen = timeUp.ThirdAvailable();
    // PressedItem counts from 0 and the snapshot from 1: item 2 is reported as 3, while a negative
    // value stays -1.
    p.pressedWay = timeUp.PressedItem() < 0 ? -1 : timeUp.PressedItem() + 1;
    p.answers = utf8(panels.Answer().choices);
    p.answerCode = panels.Answer().answerCode;
    p.ticketKind = panels.Date().ticketKind;
    p.pagerMessages = utf8(panels.Pager().Messages());
    p.pagerPage = panels.Pager().MessageIndex();
    p.mapColumn = panels.Map().Column();
    p.mapRow = panels.Map().Row();
    p.guideObject = panels.Guide().ObjectName();
    p.guideTitle = platform::cp932ToUtf8(panels.Guide().Title());
    p.diaryDay = panels.Diary().Day();
    p.diaryTab = panels.Diary().Tab();
    p.profilePage = panels.Profile().Page();
    // Held in a local so that begin and end below belong to the same object.
    const auto unlocked = panels.Album().UnlockedSlots();
    p.albumUnlocked.assign(unlocked.begin(), unlocked.end());
    p.photo = panels.Photo().Picture();
    return p;
}

// Enabled and checked states are asked of the bar by command id, not read from the item.
std::vector<MenuFields> menuFields(const platform::MenuBar& bar) {
    std::vector<MenuFields> menus;
    for (const platform::Menu& menu : bar.menus()) {
        MenuFields fields{platform::cp932ToUtf8(menu.title), {}};
        for (const platform::MenuItem& item : menu.items) {
            if (item.isSeparator()) continue;
            fields.items.push_back({item.id, platform::cp932ToUtf8(item.text),
                                    bar.isEnabled(item.id), bar.isChecked(item.id)});
        }
        menus.push_back(std::move(fields));
    }
    return menus;
}

}  // namespace

// The last box and the unhandled count are filled before the session check, so they can be read
// while a start-up box waits; the rest then keeps its defaults.
DriveSnapshot GameDriveTarget::snapshot() {
    DriveSnapshot s;
    s.lastMessageBox = lastMessageBox_;
    s.unhandledMessages = host_.loop().unhandledMessages();
    if (!session_) return s;
    const CPictDoc& doc = session_->App().Document();
    s.game.dayIndex = doc.dayIndex;
    s.game.timeSlot = doc.TimeSlot();
    s.game.hasDayEvent = doc.hasDayEvent;
    s.game.phase = static_cast<int>(doc.Phase());
    s.game.currentCharacter = doc.currentCharacter;
    s.game.pendingCharacter = doc.PendingCharacter();
    s.game.endingCharacter = doc.endingCharacter;
    s.game.endingKind = doc.endingKind;
    for (const auto& record : doc.characters) s.game.affection.push_back(record.affection);

    const GameQuery& game = session_->View();
    s.view.titleShown = game.TitleShown() ? 1 : 0;
    s.view.endingShown = game.EndingShown() ? 1 : 0;
    s.view.fileBusy = game.FileBusy() ? 1 : 0;
    s.view.timeOfDay = game.TimeOfDay();
    s.view.titleStep = game.TitleStep();
    s.view.bgmMode = game.BgmMode();
    s.view.bgmDevice = game.BgmDevice();
    s.view.bgmTrack = platform::cp932ToUtf8(game.BgmTrack());
    s.view.bgmFile = platform::cp932ToUtf8(game.BgmFile());
    s.view.voicePlaying = game.VoicePlaying();
    s.view.picture = platform::cp932ToUtf8(game.PictureName());
    if (game.Panels().Made())
        s.messageText = platform::cp932ToUtf8(game.Panels().Message().TextLine());
    s.panels = panelFields(game.Panels());

    // The picture area comes first, then the panels in storing order; panels without a window are
    // left out, so a position in this list does not identify a panel.
    s.windows.push_back(fieldsOf(kViewSection, game.PictureWindow()));
    for (const PlacedPanel panel : kPanelStoringOrder) {
        const std::string section(PlacementRowFor(panel).section);
        if (const platform::Window* window = game.Panels().PanelFor(panel))
            s.windows.push_back(fieldsOf(section, *window));
    }
    if (const CMainFrame* frame = session_->App().MainFrame()) s.menus = menuFields(frame->Menus());
    s.saves = slotSaves(session_->App().SlotCommands());
    return s;
}

// Returns 1 when there is no session, which includes a second call. A program that has already
// asked to quit is not asked again, but its session is still destroyed here.
int GameDriveTarget::finish() {
    if (!session_) return 1;
    // As the host window's close box: the game may still ask something on the way out.
    if (running()) host_.requestQuit();
    session_.reset();
    return 0;
}

}  // namespace drive

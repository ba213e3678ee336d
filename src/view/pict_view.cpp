// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/pict_view.h"

#include "builtin/texts.h"
#include "platform/sys/settings.h"
#include "platform/ui/desktop.h"
#include "resources/bind_file.h"
#include "resources/message_reporter.h"
#include "script/fortune_lines.h"
#include "script/game_messages.h"
#include "state/pict_doc.h"
#include "view/view_application.h"

namespace {

// Runs the picture area of the game: a child window that shows the top-left part of an off-screen
// surface and ties together scene changes, title screen, day flow, panels and sound player. Timer
// ticks, and messages other than the flow's own step, are offered first to the scene changes; what
// those refuse falls to the title or the base window. The parts call back through interfaces the
// view implements, so they share its surface, document and input hold. OnInitialUpdate must run
// before play, because the panels, day flow and sound player are made there; until then the sound
// and flow calls do nothing or return a default.
constexpr Text kDrawFailed = texts::kDrawFailed;

// The ending slideshow composes its slides and captions beside and below the picture.
constexpr platform::Size kEndingScreenSize{900, 2600};

// Shows the wait cursor while a long step runs, then whatever it found: a picture drawn
// while a voice clip holds the game leaves the wait cursor up.
class WaitCursor {
  public:
    explicit WaitCursor(platform::Desktop& desktop) : desktop_(desktop), before_(desktop.cursor()) {
        desktop_.setCursor(platform::CursorKind::Wait);
    }
    // Instances can nest: an inner one puts back the wait cursor it found, and only the outer one
    // brings back the cursor from before both.
    ~WaitCursor() { desktop_.setCursor(before_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    platform::Desktop& desktop_;
    platform::CursorKind before_;
};

// A free function because its result feeds the base class initialiser, when no member of the view
// exists yet. With no border or caption and a 640 x 480 client area, client coordinates and
// picture pixels are the same, which onPaint depends on.
platform::WindowSetup ViewSetup(platform::Window& gameWindow) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::None;
    setup.border = false;
    setup.clientSize = CPictView::kPictureSize;
    setup.parent = &gameWindow;
    setup.paintOnlyDraws = true;  // the screen's pixels, copied
    return setup;
}

}  // namespace

// The scene changes and the title keep references to screen_, so screen_ has to stay declared
// before both in the class. Their links are filled from the resources parameter and not from
// resources_, which is declared later and is not yet built at that point.
CPictView::CPictView(platform::Window& gameWindow, platform::Window& mainFrame, CPictDoc& doc,
                     ViewApplication& application, const ViewResources& resources)
    : platform::Window(gameWindow.desktop(), ViewSetup(gameWindow)),
      document(doc),
      screen_(resources.surfaces),
      scenes_(SceneLinks{.host = *this,
                         .view = *this,
                         .doc = doc,
                         .screen = screen_,
                         .backArchive = resources.backArchive,
                         .partsArchive = resources.partsArchive,
                         .surfaces = resources.surfaces}),
      title_(TitleLinks{.window = *this,
                        .view = *this,
                        .host = *this,
                        .screen = screen_,
                        .backArchive = resources.backArchive,
                        .partsArchive = resources.partsArchive}),
      gameWindow_(gameWindow),
      mainFrame_(mainFrame),
      application_(application),
      resources_(resources) {}

// OnDestroy does nothing if it already ran, so calling it again here is harmless. The music mode
// is handed to the application before WriteMachineFile, so the application holds the final choice
// when it writes. The settings and the application must still be alive here.
CPictView::~CPictView() {
    OnDestroy();
    if (bgmPlayer_) application_.SetBgmMode(bgmPlayer_->ChosenMode());
    application_.WriteMachineFile();
    panels_.StorePositions(resources_.settings);
}

void CPictView::OnInitialUpdate() {
    setAcceptsFiles(true);
    {
        const WaitCursor busy(desktop());
        for (int slot = 0; slot < kCharacterCount; ++slot) {
            BuildFortuneLines(resources_.scenarioArchive, slot,
                              document.characters[static_cast<std::size_t>(slot)].fortuneLines);
        }
        document.SetUpForPlayer(application_.Surname(), application_.GivenName());

        CreatePanels();
        // Needs the panels made by CreatePanels just above. The bounds and the caption height go
        // along with the settings that hold the stored positions.
        panels_.Place(
            {desktop().bounds(), platform::Desktop::captionHeight(platform::CaptionKind::Normal)},
            resources_.settings);
        // The callback captures this and reaches scenes_. The day flow is declared after scenes_
        // and so is destroyed first, which keeps the callback from outliving what it uses.
        dayFlow_ = std::make_unique<DayFlow>(*this, resources_.surfaces.reporter,
                                             [this] { scenes_.StopTimers(); });

        title_.Draw();
    }

    // The sound player checks for itself whether the voice clips are installed.
    bgmPlayer_ = std::make_unique<CSoundPlayer>(loop(), resources_.sound, resources_.dataFolder,
                                                static_cast<VoiceWaitListener&>(*this),
                                                application_.BgmMode());
    // Comes after the sound player is made: PlayMusic returns 0 and plays nothing while bgmPlayer_
    // is null, so a title started earlier could get no music through the view.
    title_.Start();
}

// Order matters. ResetScene makes the screen surface anew at 640 x 480 and forgets the title's
// state, so the title can only be drawn after it. The modified flag is cleared after NewGame, so
// the fresh game does not count as changed. No flow message is posted; the day starts when the
// title is clicked.
void CPictView::ReturnToTitle() {
    StopMusic();
    ResetScene();
    document.NewGame();
    document.SetModifiedFlag(false);
    if (dayFlow_) dayFlow_->ClearPauseFlag();
    {
        const WaitCursor busy(desktop());
        title_.Draw();
    }
    title_.Start();
}

// Accepts only the press of Enter, not its release, and only while the ending rests on its last
// slide with no file command open. A true result means the key is used up, and onKey then keeps it
// from the base window.
bool CPictView::TakeEndingKey(const platform::KeyEvent& event) {
    if (!event.pressed || event.key != platform::Key::Enter || !scenes_.EndingAtLastSlide() ||
        fileBusy_) {
        return false;
    }
    ReturnToTitle();
    return true;
}

// The panels get the address of the view's own inputHold_, so one Set(true) in VoiceWaitBegan
// holds back the view and the panels together.
void CPictView::CreatePanels() {
    const PanelContext context{.desktop = desktop(),
                               .owner = &mainFrame_,
                               .surfaces = resources_.surfaces,
                               .partsArchive = resources_.partsArchive,
                               .mainWindow = &mainFrame_,
                               .inputHold = &inputHold_,
                               .stage = this};
    const MessageWindowLinks messageLinks{.doc = document,
                                          .names = resources_.names,
                                          .cursors = cursors_,
                                          .view = *this,
                                          .panels = panels_,
                                          .machine = application_,
                                          .dataFolder = resources_.dataFolder};
    panels_.Create(context, messageLinks);
}

// Runs its body once, however often it is called. The position is read from the live game window,
// so the first call has to come while that window still exists.
void CPictView::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    scenes_.StopTimers();
    // The game window is a child of the main frame, so its frame rectangle is already
    // in the frame's client coordinates.
    const platform::Rect frame = gameWindow_.frameRect();
    resources_.settings.setInteger("MAINVIEW", "LEFT", frame.x);
    resources_.settings.setInteger("MAINVIEW", "TOP", frame.y);
}

// Source and target use the same coordinates, so only the top-left 640 x 480 of the surface can
// ever be seen. The ending relies on this to keep its slides at y = 480 and below out of sight. A
// missing bitmap and a failed copy are reported alike, if there is a reporter.
void CPictView::onPaint(const platform::Rect& area) {
    const platform::Bitmap* pixels = screen_.bitmap();
    if (!pixels || !platform::copyRect(clientBitmap(), area.x, area.y, area.width, area.height,
                                       *pixels, area.x, area.y, platform::RasterOp::Copy)) {
        if (resources_.surfaces.reporter) resources_.surfaces.reporter->Report(kDrawFailed);
    }
}

// Acts on the release of the left button. The title is tested before the ending, so one click
// cannot do both, and clicks during a voice wait are dropped, not kept for later.
void CPictView::onMouse(const platform::MouseEvent& event) {
    if (inputHold_.Held()) return;
    if (event.action != platform::MouseAction::Release ||
        event.button != platform::MouseButton::Left) {
        return;
    }
    if (title_.Shown()) {
        OnTitleClick();
    } else if (scenes_.EndingAtLastSlide() && !fileBusy_) {
        ReturnToTitle();
    }
}

void CPictView::onKey(const platform::KeyEvent& event) {
    if (!TakeEndingKey(event)) platform::Window::onKey(event);
}

void CPictView::onFilesDropped(const std::vector<std::string>& paths) {
    if (dropHandler_) dropHandler_(paths);
}

// ResetScene leaves the music alone, so it is stopped here first.
void CPictView::LeaveTitle() {
    StopMusic();
    ResetScene();
    title_.Leave();
}

// Tries the last saved game first. If either the machine file or the game cannot be read, control
// falls through to the fresh game, with RestartDay(true) instead of the plain restart. Both ways
// post WM_ADVANCE_FLOW, without which no day step would run.
void CPictView::OnTitleClick() {
    LeaveTitle();
    if (application_.ReadMachineFile()) {
        application_.UpdateMainWindow();
        if (application_.LoadGame(application_.LastFile())) {
            RestartDay();
            post(WM_ADVANCE_FLOW);
            return;
        }
    }
    // The initial update left a fresh game on day 0; it starts from there.
    if (dayFlow_) dayFlow_->RestartDay(true);
    post(WM_ADVANCE_FLOW);
    document.currentCharacter = 0;
}

void CPictView::onMessage(const platform::Message& message) {
    switch (message.id) {
        case WM_ADVANCE_FLOW:
            // A step of the play left behind for the title has no day to run in.
            if (dayFlow_ && !title_.Shown()) dayFlow_->DayStep();
            break;
        default:
            if (!scenes_.OnMessage(message.id)) platform::Window::onMessage(message);
            break;
    }
}

void CPictView::SetViewTimer(platform::TimerId id, platform::Millis period) {
    setTimer(id, period);
}

void CPictView::KillViewTimer(platform::TimerId id) {
    killTimer(id);
}

void CPictView::InvalidateView(const platform::Rect& area) {
    invalidate(area);
}

void CPictView::UpdateView() {
    update();
}

void CPictView::ShowBusyCursor(bool busy) {
    // A voice clip the game waits for keeps the wait cursor up.
    const bool wait = busy || inputHold_.Held();
    desktop().setCursor(wait ? platform::CursorKind::Wait : platform::CursorKind::Arrow);
}

void CPictView::RefreshAnnounce() {
    if (panels_.Made()) panels_.Announce().Refresh();
}

void CPictView::RestartDay() {
    if (dayFlow_) dayFlow_->RestartDay();
}

void CPictView::ClearPauseFlag() {
    if (dayFlow_) dayFlow_->ClearPauseFlag();
}

// Called back by SceneTransitions::ResetScene for the state the view itself owns. The panels are
// tested because their message window, and its interpreter, exist only once they are made.
void CPictView::ForgetViewScene() {
    title_.Forget();
    SetVoicePending(0);
    keepMusic_ = false;
    if (panels_.Made()) panels_.Message().Interpreter().specialAnnounce = false;
}

void CPictView::HidePanels() {
    panels_.HideAll();
}

void CPictView::ReleasePanelSkins() {
    panels_.ReleaseDaySkins();
}

// The scene changes claim their own timers even while a file command is open, so only ids they do
// not know get past the first line.
void CPictView::onTimer(platform::TimerId id) {
    if (scenes_.OnTimer(id)) return;
    // A file dialog's modal loop still delivers ticks; the picture must not change
    // under it.
    if (fileBusy_) return;
    if (id == kTitleTimer) title_.Step();
}

// Event pictures come from the archive of the character whose number stands at positions 4 and 5
// of the name: "YTCG03" gives 0 * 10 + 3 = slot 3. All other names, and event names shorter than
// six characters, use the background archive.
void CPictView::ShowPicture(const std::string& name) {
    // Declared first and so destroyed last: the wait cursor stays until the hidden panels are
    // back.
    const WaitCursor busy(desktop());
    // The informing panels step aside while the picture changes, and come back.
    const std::vector<CPanelDlg*> hidden = panels_.HideInforming();
    UpdateMainWindow();

    const CBindFile* archive = &resources_.backArchive;
    const bool eventPicture =
        name.find("YTCG") != std::string::npos || name.find("WXCG") != std::string::npos;
    if (eventPicture && name.size() >= 6) {
        const int slot = (name[4] - '0') * 10 + (name[5] - '0');
        // A name whose slot digits are not a slot has no picture to show.
        if (slot < 0 || slot >= kCharacterCount)
            archive = nullptr;
        else
            archive = &resources_.cgArchives[static_cast<std::size_t>(slot)];
    }
    if (archive) screen_.DrawArchiveImage(*archive, name, 0, 0);
    // Noted even when no archive was chosen, so PictureName() gives the picture last asked for,
    // which need not be the one on screen.
    pictureName_ = name;
    invalidate();

    for (CPanelDlg* panel : hidden) panel->showWithoutActivation();
}

// The character must be in 0..kCharacterCount - 1; the index is not checked here.
const CBindFile& CPictView::EventPictureArchive(int character) const {
    return resources_.cgArchives[static_cast<std::size_t>(character)];
}

// Has to run before the ending is shown, which draws into the area below the picture without
// enlarging the surface itself. ResetScene brings back the 640 x 480 size.
void CPictView::PrepareEndingScreen() {
    screen_.Release();
    screen_.Create(kEndingScreenSize.width, kEndingScreenSize.height);
}

void CPictView::UpdateMainWindow() {
    application_.UpdateMainWindow();
}

void CPictView::PostToView(platform::MessageId message) {
    post(message);
}

// This and the sound calls below forward to the player and give a neutral answer before it exists,
// so callers need no test of their own.
int CPictView::PlayMusic(const std::string& name, int kind) {
    return bgmPlayer_ ? bgmPlayer_->PlayMusic(name, kind) : 0;
}

void CPictView::StopMusic() {
    if (bgmPlayer_) bgmPlayer_->StopMusic();
}

int CPictView::PlayVoiceAndWait(const std::string& name, int thenResume) {
    return bgmPlayer_ ? bgmPlayer_->PlayVoiceAndWait(name, thenResume) : 0;
}

int CPictView::VoiceInstalled() const {
    return bgmPlayer_ ? bgmPlayer_->VoiceInstalled() : 0;
}

int CPictView::BgmDevice() const {
    // As constructed: music enabled until an open fails.
    return bgmPlayer_ ? bgmPlayer_->LoopKind() : 1;
}

int CPictView::BgmMode() const {
    return bgmPlayer_ ? bgmPlayer_->BgmMode() : CSoundPlayer::kWaveMusic;
}

int CPictView::VoicePlaying() const {
    return bgmPlayer_ ? bgmPlayer_->VoicePlaying() : 0;
}

void CPictView::SetVoicePending(int pending) {
    if (bgmPlayer_) bgmPlayer_->SetVoicePending(pending);
}

std::string CPictView::BgmTrack() const {
    return bgmPlayer_ ? bgmPlayer_->BgmTrack() : std::string();
}

std::string CPictView::BgmFile() const {
    return bgmPlayer_ ? bgmPlayer_->BgmFile() : std::string();
}

void CPictView::VoiceWaitBegan() {
    inputHold_.Set(true);
    desktop().setCursor(platform::CursorKind::Wait);
}

void CPictView::VoiceWaitEnded() {
    inputHold_.Set(false);
    desktop().setCursor(platform::CursorKind::Arrow);
}

// Separate from VoiceWaitEnded, which only lifts the input hold: this one makes the message window
// carry on with its script.
void CPictView::ResumeScriptAfterVoice() {
    if (panels_.Made()) panels_.Message().Resume();
    desktop().setCursor(platform::CursorKind::Arrow);
}

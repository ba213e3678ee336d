// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/pict_view.h"

#include "platform/sys/settings.h"
#include "platform/ui/desktop.h"
#include "resources/bind_file.h"
#include "resources/message_reporter.h"
#include "script/fortune_lines.h"
#include "script/game_messages.h"
#include "state/pict_doc.h"
#include "view/view_application.h"

namespace {

constexpr std::string_view kDrawFailed = "\x95\x60\x89\xE6\x82\xC9\x8E\xB8\x94\x73";  // 描画に失敗

// The title strip below the title picture: eight captions, eight texts, and a blank
// block that clears the text area.
constexpr platform::Size kScreenSize{804, 2600};
// The ending slideshow composes its slides and captions beside and below the picture.
constexpr platform::Size kEndingScreenSize{900, 2600};
constexpr int kCaptionStripY = 480;
constexpr platform::Size kCaptionSize{470, 130};
constexpr int kTextStripY = 1520;
constexpr platform::Size kTextSize{400, 65};
constexpr platform::Point kBlankAt{0, 2040};
constexpr platform::Size kBlankSize{420, 85};
constexpr platform::Point kCaptionTo{92, 96};
constexpr platform::Point kBlankTo{117, 248};
constexpr platform::Point kTextTo{120, 254};
constexpr platform::Millis kTitleRest = 10000;
constexpr platform::Millis kCaptionAlone = 2000;
constexpr int kLastTitleStep = 15;

// Shows the wait cursor while a long step runs, then whatever it found: a picture drawn
// while a voice clip holds the game leaves the wait cursor up.
class WaitCursor {
  public:
    explicit WaitCursor(platform::Desktop& desktop) : desktop_(desktop), before_(desktop.cursor()) {
        desktop_.setCursor(platform::CursorKind::Wait);
    }
    ~WaitCursor() { desktop_.setCursor(before_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    platform::Desktop& desktop_;
    platform::CursorKind before_;
};

platform::WindowSetup ViewSetup(platform::Window& gameWindow) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::None;
    setup.border = false;
    setup.clientSize = CPictView::kPictureSize;
    setup.parent = &gameWindow;
    return setup;
}

}  // namespace

CPictView::CPictView(platform::Window& gameWindow, platform::Window& mainFrame, CPictDoc& doc,
                     ViewApplication& application, const ViewResources& resources)
    : platform::Window(gameWindow.desktop(), ViewSetup(gameWindow)),
      document(doc),
      screen(resources.surfaces),
      scenes(SceneLinks{.host = *this,
                        .view = *this,
                        .doc = doc,
                        .screen = screen,
                        .backArchive = resources.backArchive,
                        .partsArchive = resources.partsArchive,
                        .surfaces = resources.surfaces}),
      gameWindow_(gameWindow),
      mainFrame_(mainFrame),
      application_(application),
      resources_(resources) {}

CPictView::~CPictView() {
    OnDestroy();
    if (bgmPlayer_) application_.SetBgmMode(bgmPlayer_->ChosenMode());
    application_.WriteMachineFile();
    StorePanelPositions();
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
        PlacePanels();
        dayFlow_ = std::make_unique<DayFlow>(*this, resources_.surfaces.reporter,
                                             [this] { scenes.StopTimers(); });

        DrawTitleScreen();
    }

    // The sound player checks for itself whether the voice clips are installed.
    bgmPlayer_ = std::make_unique<CSoundPlayer>(loop(), resources_.sound, resources_.dataFolder,
                                                static_cast<VoiceWaitListener&>(*this),
                                                application_.BgmMode());
    StartTitle();
}

void CPictView::DrawTitleScreen() {
    screen.Release();
    screen.Create(kScreenSize.width, kScreenSize.height);
    screen.DrawArchiveImage(resources_.backArchive, "Title", 0, 0);
    pictureName = "Title";
    screen.DrawArchiveImage(resources_.partsArchive, "PRO_ALLD", 0, kCaptionStripY);
    invalidate();
    update();
}

void CPictView::StartTitle() {
    PlayMusic("Title", CSoundPlayer::kLoop);
    setTimer(kTitleTimer, kTitleRest);
    titleStep = 0;
    titleShown = 1;
}

void CPictView::ReturnToTitle() {
    StopMusic();
    ResetScene();
    document.NewGame();
    document.SetModifiedFlag(false);
    if (dayFlow_) dayFlow_->pauseFlag = 0;
    {
        const WaitCursor busy(desktop());
        DrawTitleScreen();
    }
    StartTitle();
}

bool CPictView::TakeEndingKey(const platform::KeyEvent& event) {
    if (!event.pressed || event.key != platform::Key::Enter || !scenes.EndingAtLastSlide() ||
        fileBusy == 1) {
        return false;
    }
    ReturnToTitle();
    return true;
}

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
                                          .cursors = cursors,
                                          .view = *this,
                                          .panels = *this,
                                          .machine = application_,
                                          .dataFolder = resources_.dataFolder};
    // Windows are made in this order, so later ones start above earlier ones.
    mapDlg = std::make_unique<CMapDlg>(context);
    guideDlg = std::make_unique<CGuideDlg>(context);
    photoDlg = std::make_unique<CPhotoDlg>(context);
    diaryDlg = std::make_unique<CDiaryDlg>(context);
    profileDlg = std::make_unique<CProfileDlg>(context);
    messageDlg = std::make_unique<CMessageDlg>(context, messageLinks);
    selectDlg = std::make_unique<CSelectDlg>(context);
    commandDlg = std::make_unique<CCommandDlg>(context);
    announceDlg = std::make_unique<CAnnounceDlg>(context);
    pagerDlg = std::make_unique<CPagerDlg>(context);
    topDlg = std::make_unique<CTopDlg>(context);
    timeUpDlg = std::make_unique<CTimeUpDlg>(context);
    albumDlg = std::make_unique<CAlbumDlg>(context);
}

CPanelDlg* CPictView::PanelFor(PlacedPanel panel) const {
    switch (panel) {
        case PlacedPanel::Announce:
            return announceDlg.get();
        case PlacedPanel::Pager:
            return pagerDlg.get();
        case PlacedPanel::Top:
            return topDlg.get();
        case PlacedPanel::TimeUp:
            return timeUpDlg.get();
        case PlacedPanel::Profile:
            return profileDlg.get();
        case PlacedPanel::Diary:
            return diaryDlg.get();
        case PlacedPanel::Photo:
            return photoDlg.get();
        case PlacedPanel::Command:
            return commandDlg.get();
        case PlacedPanel::Select:
            return selectDlg.get();
        case PlacedPanel::Message:
            return messageDlg.get();
        case PlacedPanel::Answer:
            return messageDlg ? &messageDlg->AnswerDlg() : nullptr;
        case PlacedPanel::Date:
            return messageDlg ? &messageDlg->DateDlg() : nullptr;
        case PlacedPanel::Guide:
            return guideDlg.get();
        case PlacedPanel::Map:
            return mapDlg.get();
        case PlacedPanel::Album:
            return albumDlg.get();
    }
    return nullptr;
}

void CPictView::PlacePanels() {
    const PlacementArea area{desktop().bounds(),
                             platform::Desktop::captionHeight(platform::CaptionKind::Normal)};
    const auto heightOf = [&](PlacedPanel other) {
        const CPanelDlg* panel = PanelFor(other);
        return panel ? panel->frameRect().height : 0;
    };
    for (const PanelPlacementRow& row : kPanelPlacement) {
        if (CPanelDlg* panel = PanelFor(row.panel)) {
            panel->move(
                PlacePanel(row, panel->screenFrameRect(), area, resources_.settings, heightOf));
        }
    }
}

void CPictView::StorePanelPositions() {
    for (const PlacedPanel which : kPanelStoringOrder) {
        const CPanelDlg* panel = PanelFor(which);
        if (!panel) continue;
        const platform::Rect frame = panel->screenFrameRect();
        const std::string_view section = PlacementRowFor(which).section;
        resources_.settings.setInteger(section, "LEFT", frame.x);
        resources_.settings.setInteger(section, "TOP", frame.y);
    }
}

void CPictView::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    scenes.StopTimers();
    // The game window is a child of the main frame, so its frame rectangle is already
    // in the frame's client coordinates.
    const platform::Rect frame = gameWindow_.frameRect();
    resources_.settings.setInteger("MAINVIEW", "LEFT", frame.x);
    resources_.settings.setInteger("MAINVIEW", "TOP", frame.y);
}

void CPictView::onPaint(const platform::Rect& area) {
    const platform::Bitmap* pixels = screen.bitmap();
    if (!pixels || !platform::copyRect(clientBitmap(), area.x, area.y, area.width, area.height,
                                       *pixels, area.x, area.y, platform::RasterOp::Copy)) {
        if (resources_.surfaces.reporter) resources_.surfaces.reporter->Report(kDrawFailed);
    }
}

void CPictView::PaintNow() {
    const platform::Rect area = updateRect();
    if (area.empty()) return;
    validate(area);
    onPaint(area);
}

void CPictView::onMouse(const platform::MouseEvent& event) {
    if (inputHold_.Held()) return;
    if (event.action != platform::MouseAction::Release ||
        event.button != platform::MouseButton::Left) {
        return;
    }
    if (titleShown == 1) {
        OnTitleClick();
    } else if (scenes.EndingAtLastSlide() && fileBusy == 0) {
        ReturnToTitle();
    }
}

void CPictView::onKey(const platform::KeyEvent& event) {
    if (!TakeEndingKey(event)) platform::Window::onKey(event);
}

void CPictView::onFilesDropped(const std::vector<std::string>& paths) {
    if (dropHandler_) dropHandler_(paths);
}

void CPictView::LeaveTitle() {
    StopMusic();
    ResetScene();
    killTimer(kTitleTimer);
    titleShown = 0;
}

void CPictView::OnTitleClick() {
    LeaveTitle();
    if (application_.ReadMachineFile()) {
        application_.UpdateMainWindow();
        if (application_.LoadGame(application_.LastFile())) {
            document.phase = CPictDoc::kPhaseDayStart;
            post(WM_ADVANCE_FLOW);
            return;
        }
    }
    // The initial update left a fresh game on day 0; it starts from there.
    document.phase = CPictDoc::kPhaseDayStart;
    post(WM_ADVANCE_FLOW);
    document.currentCharacter = 0;
    document.timeSlot = 0;
}

void CPictView::onMessage(const platform::Message& message) {
    switch (message.id) {
        case WM_ADVANCE_FLOW:
            // A step of the play left behind for the title has no day to run in.
            if (dayFlow_ && titleShown == 0) dayFlow_->DayStep();
            break;
        default:
            if (!scenes.OnMessage(message.id)) platform::Window::onMessage(message);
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
    if (announceDlg) announceDlg->Refresh();
}

void CPictView::ClearPauseFlag() {
    if (dayFlow_) dayFlow_->pauseFlag = 0;
}

void CPictView::ForgetViewScene() {
    titleShown = 0;
    SetVoicePending(0);
    keepMusic = 0;
    if (messageDlg) messageDlg->Interpreter().specialAnnounce = false;
}

void CPictView::HidePanels() {
    if (!messageDlg) return;
    messageDlg->AnswerDlg().hide();
    messageDlg->DateDlg().hide();
    messageDlg->hide();
    messageDlg->killTimer(CMessageDlg::kTextTimer);
    messageDlg->killTimer(CMessageDlg::kCaretTimer);
    CPanelDlg* const panels[] = {mapDlg.get(),     guideDlg.get(),    selectDlg.get(),
                                 photoDlg.get(),   diaryDlg.get(),    profileDlg.get(),
                                 commandDlg.get(), announceDlg.get(), pagerDlg.get(),
                                 timeUpDlg.get(),  topDlg.get(),      albumDlg.get()};
    for (CPanelDlg* panel : panels) panel->hide();
}

void CPictView::ReleasePanelSkins() {
    if (!messageDlg) return;
    CPanelDlg* const fresh[] = {
        timeUpDlg.get(),        topDlg.get(),    albumDlg.get(),   guideDlg.get(),
        announceDlg.get(),      selectDlg.get(), commandDlg.get(), &messageDlg->AnswerDlg(),
        &messageDlg->DateDlg(), pagerDlg.get()};
    for (CPanelDlg* panel : fresh) panel->ReleaseSurface();
}

void CPictView::onTimer(platform::TimerId id) {
    if (scenes.OnTimer(id)) return;
    // A file dialog's modal loop still delivers ticks; the picture must not change
    // under it.
    if (fileBusy == 1) return;
    if (id == kTitleTimer) TitleStep();
}

void CPictView::TitleStep() {
    if (titleStep > kLastTitleStep) {
        killTimer(kTitleTimer);
        ShowPicture("TITLE");
        titleStep = 0;
        setTimer(kTitleTimer, kTitleRest);
        return;
    }
    const int pair = titleStep / 2;
    if (titleStep % 2 == 0) {
        screen.CopyRect(kCaptionTo.x, kCaptionTo.y, kCaptionSize.width, kCaptionSize.height, screen,
                        0, kCaptionStripY + kCaptionSize.height * pair);
        screen.CopyRect(kBlankTo.x, kBlankTo.y, kBlankSize.width, kBlankSize.height, screen,
                        kBlankAt.x, kBlankAt.y);
        invalidate();
        setTimer(kTitleTimer, kCaptionAlone);
    } else {
        screen.CopyRect(kTextTo.x, kTextTo.y, kTextSize.width, kTextSize.height, screen, 0,
                        kTextStripY + kTextSize.height * pair);
        invalidate({kTextTo.x, kTextTo.y, kTextSize.width, kTextSize.height});
        desktop().setCursor(platform::CursorKind::Arrow);
        setTimer(kTitleTimer, kTitleRest);
    }
    ++titleStep;
}

void CPictView::ShowPicture(const std::string& name) {
    const WaitCursor busy(desktop());
    // The informing panels step aside while the picture changes, and come back.
    CPanelDlg* const informing[] = {messageDlg.get(), guideDlg.get(), mapDlg.get(),
                                    profileDlg.get(), diaryDlg.get(), photoDlg.get()};
    std::vector<CPanelDlg*> hidden;
    for (CPanelDlg* panel : informing) {
        if (panel && panel->isVisible()) {
            panel->hide();
            hidden.push_back(panel);
        }
    }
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
    if (archive) screen.DrawArchiveImage(*archive, name, 0, 0);
    pictureName = name;
    invalidate();

    for (CPanelDlg* panel : hidden) panel->showWithoutActivation();
}

const CBindFile& CPictView::EventPictureArchive(int character) const {
    return resources_.cgArchives[static_cast<std::size_t>(character)];
}

void CPictView::PrepareEndingScreen() {
    screen.Release();
    screen.Create(kEndingScreenSize.width, kEndingScreenSize.height);
}

void CPictView::UpdateMainWindow() {
    application_.UpdateMainWindow();
}

void CPictView::PostToView(platform::MessageId message) {
    post(message);
}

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

void CPictView::ResumeScriptAfterVoice() {
    if (messageDlg) messageDlg->Resume();
    desktop().setCursor(platform::CursorKind::Arrow);
}

std::string CPictView::AnswerCode() const {
    return messageDlg ? messageDlg->AnswerDlg().answerCode : std::string();
}

void CPictView::SetAnswerCode(std::string_view code) {
    if (messageDlg) messageDlg->AnswerDlg().answerCode = code;
}

void CPictView::AskQuestion(const std::string& first, const std::string& second,
                            const std::string& third) {
    if (!messageDlg) return;
    CAnswerDlg& answer = messageDlg->AnswerDlg();
    answer.choices = {first, second, third};
    answer.Refresh();
    answer.show();
}

void CPictView::ShowDateTicket(int kind) {
    if (!messageDlg) return;
    CDateDlg& ticket = messageDlg->DateDlg();
    ticket.ticketKind = kind;
    ticket.Refresh();
    ticket.show();
}

void CPictView::ShowGuideObject(const std::string& objectName) {
    if (guideDlg) guideDlg->ShowObject(objectName);
}

void CPictView::ShowMapLocation(const std::string& column, const std::string& row) {
    if (mapDlg) mapDlg->SetLocation(column, row);
}

CPanelDlg* CPictView::PanelFor(Panel panel) const {
    switch (panel) {
        case Panel::Profile:
            return profileDlg.get();
        case Panel::Guide:
            return guideDlg.get();
        case Panel::Photo:
            return photoDlg.get();
        case Panel::Diary:
            return diaryDlg.get();
        case Panel::Map:
            return mapDlg.get();
    }
    return nullptr;
}

void CPictView::ShowWithoutActivation(Panel panel) {
    if (CPanelDlg* window = PanelFor(panel)) window->showWithoutActivation();
}

void CPictView::Hide(Panel panel) {
    if (CPanelDlg* window = PanelFor(panel)) window->hide();
}

#include "view/pict_view.h"

#include <fstream>

#include "platform/sys/name_lookup.h"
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

constexpr platform::TimerId kFirstViewTimer = 3;
constexpr platform::TimerId kLastViewTimer = 8;

// The title strip below the title picture: eight captions, eight texts, and a blank
// block that clears the text area.
constexpr platform::Size kScreenSize{804, 2600};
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

platform::WindowSpec ViewSpec(platform::Window& gameWindow) {
    platform::WindowSpec spec;
    spec.caption = platform::CaptionKind::None;
    spec.border = false;
    spec.clientSize = CPictView::kPictureSize;
    spec.parent = &gameWindow;
    return spec;
}

}  // namespace

CPictView::CPictView(platform::Window& gameWindow, platform::Window& mainFrame, CPictDoc& doc,
                     ViewApplication& application, const ViewResources& resources,
                     MusicFactory musicFactory)
    : platform::Window(gameWindow.desktop(), ViewSpec(gameWindow)),
      document(doc),
      screen(resources.surfaces),
      work(resources.surfaces),
      gameWindow_(gameWindow),
      mainFrame_(mainFrame),
      application_(application),
      resources_(resources),
      musicFactory_(std::move(musicFactory)) {}

CPictView::~CPictView() {
    OnDestroy();
    if (music_) application_.SetBgmMode(music_->BgmMode());
    application_.WriteMachineFile();
    StorePanelPositions();
}

void CPictView::OnInitialUpdate() {
    setAcceptsFiles(true);
    voiceInstalled_ = [&] {
        const auto voice = platform::findNoCase(resources_.dataFolder, "VOICE\\YTVC0013.WAV");
        return voice && std::ifstream(*voice, std::ios::binary) ? 1 : 0;
    }();

    for (int slot = 0; slot < kCharacterCount; ++slot) {
        BuildFortuneLines(resources_.scenarioArchive, slot,
                          document.characters[static_cast<std::size_t>(slot)].fortuneLines);
    }
    document.SetUpForPlayer(application_.Surname(), application_.GivenName());

    CreatePanels();
    PlacePanels();

    screen.Release();
    screen.Create(kScreenSize.width, kScreenSize.height);
    screen.DrawArchiveImage(resources_.backArchive, "Title", 0, 0);
    screen.DrawArchiveImage(resources_.partsArchive, "PRO_ALLD", 0, kCaptionStripY);
    invalidate();
    update();

    music_ = musicFactory_ ? musicFactory_(*this) : std::make_unique<SilentMusic>();
    music_->SetVoiceInstalled(voiceInstalled_);
    music_->SetBgmMode(application_.BgmMode());
    PlayMusic("Title", 2);

    setTimer(kTitleTimer, kTitleRest);
    titleStep = 0;
    titleShown = 1;
}

void CPictView::CreatePanels() {
    const PanelContext context{.desktop = desktop(),
                               .owner = &mainFrame_,
                               .surfaces = resources_.surfaces,
                               .partsArchive = resources_.partsArchive,
                               .mainWindow = &mainFrame_};
    // Windows are made in this order, so later ones start above earlier ones.
    mapDlg = std::make_unique<CMapDlg>(context);
    guideDlg = std::make_unique<CGuideDlg>(context);
    photoDlg = std::make_unique<CPhotoDlg>(context);
    diaryDlg = std::make_unique<CDiaryDlg>(context);
    profileDlg = std::make_unique<CProfileDlg>(context);
    messageDlg = std::make_unique<CPanelDlg>(context, PanelTemplateId::Message);
    answerDlg = std::make_unique<CAnswerDlg>(context);
    dateDlg = std::make_unique<CDateDlg>(context);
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
            return answerDlg.get();
        case PlacedPanel::Date:
            return dateDlg.get();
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
    for (platform::TimerId id = kFirstViewTimer; id <= kLastViewTimer; ++id) killTimer(id);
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
    if (event.action == platform::MouseAction::Release &&
        event.button == platform::MouseButton::Left && titleShown == 1) {
        OnTitleClick();
    }
}

void CPictView::OnTitleClick() {
    StopMusic();
    ResetScene();
    killTimer(kTitleTimer);
    titleShown = 0;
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
    if (music_ && music_->HandleMessage(message)) return;
    // The day flow and the scene changes answer these messages as they join the game;
    // until then the view takes them and stays where it is.
}

void CPictView::onTimer(platform::TimerId id) {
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
        setTimer(kTitleTimer, kTitleRest);
    }
    ++titleStep;
}

void CPictView::ShowPicture(const std::string& name) {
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
    invalidate();

    for (CPanelDlg* panel : hidden) panel->showWithoutActivation();
}

void CPictView::UpdateMainWindow() {
    application_.UpdateMainWindow();
}

void CPictView::PostToView(platform::MessageId message) {
    post(message);
}

int CPictView::PlayMusic(const std::string& name, int kind) {
    return music_ ? music_->PlayMusic(name, kind) : 0;
}

void CPictView::StopMusic() {
    if (music_) music_->StopMusic();
}

int CPictView::PlayVoiceAndWait(const std::string& name, int thenResume) {
    return music_ ? music_->PlayVoiceAndWait(name, thenResume) : 0;
}

int CPictView::VoiceInstalled() const {
    return music_ ? music_->VoiceInstalled() : voiceInstalled_;
}

int CPictView::BgmDevice() const {
    return music_ ? music_->BgmDevice() : 0;
}

int CPictView::BgmMode() const {
    return music_ ? music_->BgmMode() : 1;
}

int CPictView::VoicePlaying() const {
    return music_ ? music_->VoicePlaying() : 0;
}

void CPictView::SetVoicePending(int pending) {
    if (music_) music_->SetVoicePending(pending);
}
